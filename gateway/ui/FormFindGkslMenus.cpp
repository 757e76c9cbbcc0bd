// The finder's menus: the main menu, the message list's and the table's context menus.
#include "gateway/ui/FormFindGksl.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>

// The action's parent is the window, so it is deleted with the window, and its object name is the
// same as the member it is stored in.
QAction* TFindGKSL::MakeAction(const char* name, const char* caption) {
  auto* action = new QAction(caption, this);
  action->setObjectName(name);
  return action;
}

// Each of the three menus is built the same way: the actions are created and stored in their
// members, added in the order they appear, and then connected to their slots.
void TFindGKSL::MakeMainMenu(QMenuBar& bar) {
  QMenu* file = bar.addMenu("&Файл");
  file->setObjectName("mFile");
  mSaveList = MakeAction("mSaveList", "Сохранить список найденных...");
  mLoadList = MakeAction("mLoadList", "Загрузить список найденных...");
  mExit = MakeAction("mExit", "&Выход");
  file->addActions({mSaveList, mLoadList, mExit});
  connect(mSaveList, &QAction::triggered, this, &TFindGKSL::mSaveListClick);
  connect(mLoadList, &QAction::triggered, this, &TFindGKSL::mLoadListClick);
  // Exit goes through QDialog::reject, so the window closes as a cancel and exec returns Rejected,
  // just as when Escape is pressed.
  connect(mExit, &QAction::triggered, this, &QDialog::reject);

  QMenu* run = bar.addMenu("&Выполнить");
  run->setObjectName("mRun");
  mFind = MakeAction("mFind", "Широковещательный поиск");
  mFindByIp = MakeAction("mFindByIp", "Поиск по IP адресу...");
  mClear = MakeAction("mClear", "Очистить окно сообщений");
  mClearList = MakeAction("mClearList", "Очистить список найденных");
  run->addActions({mFind, mFindByIp, mClear, mClearList});
  // The main menu's search item and the message list's "Новый поиск" item run the same slot,
  // pmNewFindClick.
  connect(mFind, &QAction::triggered, this, &TFindGKSL::pmNewFindClick);
  connect(mFindByIp, &QAction::triggered, this, &TFindGKSL::mFindByIpClick);
  connect(mClear, &QAction::triggered, this, &TFindGKSL::pmClearClick);
  connect(mClearList, &QAction::triggered, this, &TFindGKSL::mClearListClick);

  QMenu* setup = bar.addMenu("&Настройка");
  setup->setObjectName("mSetupMenu");
  mAttempts = MakeAction("mAttempts", "Количество повторов при UDP обмене");
  mTimeOut = MakeAction("mTimeOut", "Таймаут попытки UDP обмена");
  setup->addActions({mAttempts, mTimeOut});
  connect(mAttempts, &QAction::triggered, this, &TFindGKSL::mAttemptsClick);
  connect(mTimeOut, &QAction::triggered, this, &TFindGKSL::mTimeOutClick);
}

void TFindGKSL::MakeMessageMenu() {
  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName("PopupMenu2");
  pmNewFind = MakeAction("pmNewFind", "Новый поиск");
  // The item starts disabled and nothing in this method enables it, so until it is enabled a new
  // search can only be started from the main menu.
  pmNewFind->setEnabled(false);
  pmClear = MakeAction("pmClear", "Очистить окно сообщений");
  pmUnknown = MakeAction("pmUnknown", "Показывать ответы неизвестных устройств");
  pmShowBlock = MakeAction("pmShowBlock", "Показывать блоки ответа");
  // These two items keep their own checked state. toggled is emitted only when that state changes,
  // so the finder's flags keep their earlier values until the first click.
  for (QAction* check : {pmUnknown, pmShowBlock}) check->setCheckable(true);
  PopupMenu2->addAction(pmNewFind);
  PopupMenu2->addSeparator();
  PopupMenu2->addAction(pmClear);
  PopupMenu2->addSeparator();
  PopupMenu2->addAction(pmUnknown);
  PopupMenu2->addSeparator();
  PopupMenu2->addAction(pmShowBlock);
  connect(pmNewFind, &QAction::triggered, this, &TFindGKSL::pmNewFindClick);
  connect(pmClear, &QAction::triggered, this, &TFindGKSL::pmClearClick);
  // The check marks toggle themselves; the finder reads them.
  connect(pmUnknown, &QAction::toggled, this, [this](bool on) { finder_->showUnknown = on; });
  connect(pmShowBlock, &QAction::toggled, this, [this](bool on) { finder_->showBlocks = on; });
  // PopupMenu2Popup runs just before each showing of the menu, so it can set the items for the
  // current state.
  connect(PopupMenu2, &QMenu::aboutToShow, this, &TFindGKSL::PopupMenu2Popup);
  // For a scroll area, the requested position is given in the viewport's coordinates, so it is
  // mapped from the viewport, not from the list itself.
  connect(ListBox1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu2->popup(ListBox1->viewport()->mapToGlobal(at)); });
}

void TFindGKSL::MakeTableMenu() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  mSetup = MakeAction("mSetup", "&Настройка");
  mSetup->setShortcut(Qt::Key_F4);
  pmTest = MakeAction("pmTest", "Тестирование");
  pmTest->setShortcut(Qt::Key_F5);
  pmTest->setEnabled(false);
  mTestCur = MakeAction("mTestCur", "Обновить текущий по IP адресу");
  mRestart = MakeAction("mRestart", "Перезапуск");
  pmByIP = MakeAction("pmByIP", "Выполнять обращение по IP адресу");
  pmByMAC = MakeAction("pmByMAC", "Выполнять обращение по широковещательному адресу");
  for (QAction* check : {pmByIP, pmByMAC}) check->setCheckable(true);
  mSaveAs = MakeAction("mSaveAs", "Сохранить в файл...");
  pmCompare = MakeAction("pmCompare", "Сравнить с файлом...");
  pmCompareAll = MakeAction("pmCompareAll", "Сравнить все найденные с файлами");
  pmCheck = MakeAction("pmCheck", "Проверить доступность всех");
  pmClearList = MakeAction("pmClearList", "Очистить список найденных");
  pmARPD = MakeAction("pmARPD", "ARP -D");
  pmARPD->setShortcut(Qt::Key_F6);

  // Each inner list is one group of the table menu. A separator goes before every group except the
  // first, because the menu is still empty then: the seven groups here give six separators.
  const std::initializer_list<QAction*> groups[] = {
      {mSetup, pmTest}, {mTestCur, mRestart}, {pmByIP, pmByMAC}, {mSaveAs, pmCompare, pmCompareAll},
      {pmCheck},        {pmClearList},        {pmARPD}};
  for (const auto& group : groups) {
    if (!PopupMenu1->isEmpty()) PopupMenu1->addSeparator();
    PopupMenu1->addActions(group);
  }
  // The shortcuts work anywhere in the window, not only while the menu is open.
  addActions({mSetup, pmTest, pmARPD});

  // mSetup and mRestart are connected in ConnectSetup, and pmTest in ConnectTest. Only the
  // remaining actions are connected here.
  connect(mTestCur, &QAction::triggered, this, &TFindGKSL::mTestCurClick);
  connect(pmByIP, &QAction::triggered, this, &TFindGKSL::pmByIPClick);
  connect(pmByMAC, &QAction::triggered, this, &TFindGKSL::pmByMACClick);
  connect(mSaveAs, &QAction::triggered, this, &TFindGKSL::mSaveAsClick);
  connect(pmCompare, &QAction::triggered, this, &TFindGKSL::pmCompareClick);
  connect(pmCompareAll, &QAction::triggered, this, &TFindGKSL::pmCompareAllClick);
  connect(pmCheck, &QAction::triggered, this, &TFindGKSL::pmCheckClick);
  // The table menu's "Очистить список найденных" runs the same slot as the main menu's item.
  connect(pmClearList, &QAction::triggered, this, &TFindGKSL::mClearListClick);
  connect(pmARPD, &QAction::triggered, this, &TFindGKSL::pmARPDClick);
  // PopupMenu1Popup runs just before each showing of the table menu, so it can update the items
  // for the selected row.
  connect(PopupMenu1, &QMenu::aboutToShow, this, &TFindGKSL::PopupMenu1Popup);
  connect(StringGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // As with the message list, the position is mapped from the table's viewport.
    PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(at));
  });
}
