// The finder window's wiring: caption, buttons, menus with their items, shortcuts and separators,
// the settings it reads and writes, its input boxes and the neighbour-cache flush. No gateway
// answers here; the search goes to loopback on a port of its own.
#include "FinderRig.h"
#include "ModalDriver.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace {

constexpr int kPort = 41610;

// The items of a menu as the user sees them: captions, "-" for a separator, shortcuts after a tab.
QStringList Items(const QMenu& menu) {
  QStringList items;
  for (const QAction* action : menu.actions()) {
    QString item = action->isSeparator() ? "-" : action->text();
    if (!action->shortcut().isEmpty()) item += "\t" + action->shortcut().toString();
    items << item;
  }
  return items;
}

QStringList Messages(TFindGKSL& finder) {
  QStringList lines;
  auto* list = Child<QListWidget>(finder, "ListBox1");
  for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
  return lines;
}

// Each test's window reads these loopback settings, so its search goes to port 41610. The flush
// counts how many times it is started.
class FinderWindowTest : public ::testing::Test {
protected:
  TLoopbackFinderSettings settings{kPort, 3000};
  TCountingFlush flush;
};

TEST_F(FinderWindowTest, CaptionButtonsAndTheirHints) {
  TFindGKSL finder(nullptr, &flush);
  EXPECT_EQ(finder.windowTitle(), "Поиск ГКСЛ-Е");
  EXPECT_EQ(finder.objectName(), "FindGKSL");
  const std::pair<const char*, const char*> buttons[] = {
      {"SpeedButtonFind", "Новый поиск"},
      {"SpeedButtonIP", "Поиск по IP адресу..."},
      {"SpeedButton1", "Очистить окно сообщений"},
      {"SpeedButtonSetup", "Настройка"},
      {"SpeedButtonTest", "Тестирование"},
      {"SpeedButtonReload", "Проверить доступность"},
      {"SpeedButtonClose", "Закрыть"}};
  // Each button must exist, carry its hint as a tooltip, and have an icon.
  for (const auto& [name, hint] : buttons) {
    auto* button = Child<QToolButton>(finder, name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_EQ(button->toolTip(), hint) << name;
    EXPECT_FALSE(button->icon().isNull()) << name;
  }
  // Nothing listed: no settings, no test, no check.
  EXPECT_FALSE(Child<QToolButton>(finder, "SpeedButtonSetup")->isEnabled());
  EXPECT_FALSE(Child<QToolButton>(finder, "SpeedButtonTest")->isEnabled());
  EXPECT_FALSE(Child<QToolButton>(finder, "SpeedButtonReload")->isEnabled());
}

TEST_F(FinderWindowTest, MainMenu) {
  TFindGKSL finder(nullptr, &flush);
  auto* bar = Child<QMenuBar>(finder, "MainMenu1");
  ASSERT_NE(bar, nullptr);
  QStringList titles;
  for (const QAction* action : bar->actions()) titles << action->text();
  // The top-level menus are compared in order, and each is then indexed by position as File, Run
  // and Settings.
  EXPECT_EQ(titles, QStringList({"&Файл", "&Выполнить", "&Настройка"}));
  EXPECT_EQ(
      Items(*bar->actions()[0]->menu()),
      QStringList({"Сохранить список найденных...", "Загрузить список найденных...", "&Выход"}));
  EXPECT_EQ(Items(*bar->actions()[1]->menu()),
            QStringList({"Широковещательный поиск", "Поиск по IP адресу...",
                         "Очистить окно сообщений", "Очистить список найденных"}));
  EXPECT_EQ(Items(*bar->actions()[2]->menu()),
            QStringList({"Количество повторов при UDP обмене", "Таймаут попытки UDP обмена"}));
}

TEST_F(FinderWindowTest, ContextMenusWithShortcutsAndSeparators) {
  TFindGKSL finder(nullptr, &flush);
  auto* messages = Child<QMenu>(finder, "PopupMenu2");
  ASSERT_NE(messages, nullptr);
  EXPECT_EQ(Items(*messages), QStringList({"Новый поиск", "-", "Очистить окно сообщений", "-",
                                           "Показывать ответы неизвестных устройств", "-",
                                           "Показывать блоки ответа"}));
  // The window is constructed with a search already under way, so a new search is not offered yet.
  EXPECT_FALSE(Child<QAction>(finder, "pmNewFind")->isEnabled());
  // Both options are checkable and start unchecked.
  for (const char* check : {"pmUnknown", "pmShowBlock"}) {
    EXPECT_TRUE(Child<QAction>(finder, check)->isCheckable()) << check;
    EXPECT_FALSE(Child<QAction>(finder, check)->isChecked()) << check;
  }

  auto* table = Child<QMenu>(finder, "PopupMenu1");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(Items(*table),
            QStringList({"&Настройка\tF4", "Тестирование\tF5", "-", "Обновить текущий по IP адресу",
                         "Перезапуск", "-", "Выполнять обращение по IP адресу",
                         "Выполнять обращение по широковещательному адресу", "-",
                         "Сохранить в файл...", "Сравнить с файлом...",
                         "Сравнить все найденные с файлами", "-", "Проверить доступность всех", "-",
                         "Очистить список найденных", "-", "ARP -D\tF6"}));
  // The test of a gateway is not there yet.
  EXPECT_FALSE(Child<QAction>(finder, "pmTest")->isEnabled());
}

TEST_F(FinderWindowTest, OpeningSearchesFirstAndNewSearchIsOfferedOnceTheSearchHasEnded) {
  TFindGKSL finder(nullptr, &flush);
  // Both lines are present straight after construction, with no events served: the constructor
  // itself starts the search.
  EXPECT_EQ(Messages(finder),
            QStringList({"Локальный сетевой интерфейс: 127.0.0.1", "Выполняется поиск..."}));
  EXPECT_EQ(Child<QLabel>(finder, "StatusPanel0")->text(), "Найдено блоков: 0");
  EXPECT_EQ(finder.Options().broadcastAddress, "127.255.255.255");
  EXPECT_EQ(finder.Options().servicePort, kPort);
  EXPECT_EQ(finder.Options().localAddress, "127.0.0.1");

  auto* menu = Child<QMenu>(finder, "PopupMenu2");
  // The enabled state of the new-search item is recomputed only when the menu is about to show, so
  // the signal is emitted by hand.
  emit menu->aboutToShow();
  EXPECT_FALSE(Child<QAction>(finder, "pmNewFind")->isEnabled());
  // No gateway listens, so the search ends on time-outs. The 8 s limit leaves room for them.
  ASSERT_TRUE(ServeUntil([&] { return finder.Finder().Idle(); }, 8000));
  EXPECT_EQ(Messages(finder).last(), "Поиск завершен...");
  // The search has ended, so showing the menu again enables the new-search item.
  emit menu->aboutToShow();
  EXPECT_TRUE(Child<QAction>(finder, "pmNewFind")->isEnabled());
}

TEST_F(FinderWindowTest, SettingsAreReadAfterTheSearchStartedAndWrittenOnClosing) {
  // These values are written before the window exists, to show that its constructor reads them.
  Settings->WriteString("FindGKSL", "IP", "127.0.0.77");
  Settings->WriteInteger("FindGKSL", "Attempts", 5);
  Settings->WriteInteger("FindGKSL", "TimeOutUdp", 700);
  {
    TFindGKSL finder(nullptr, &flush);
    // The last search address comes from the "IP" key, not from the broadcast address.
    EXPECT_EQ(IpToStr(finder.Finder().LastSearchAddress()), "127.0.0.77");
    EXPECT_EQ(finder.Options().attempts, 5);
    EXPECT_EQ(finder.Options().timeOutUdp, 700);

    // The input rules of the two settings boxes.
    WhenModal([](QWidget& box) {
      box.findChild<QLineEdit*>()->setText("abc");
      PressKey(box, Qt::Key_Return);
    });
    Child<QAction>(finder, "mAttempts")->trigger();
    EXPECT_EQ(finder.Options().attempts, 10);
    WhenModal([](QWidget& box) {
      EXPECT_EQ(box.windowTitle(), "Таймаут");
      // A time-out of 100000 ms comes out as 60000, the value checked below.
      box.findChild<QLineEdit*>()->setText("100000");
      PressKey(box, Qt::Key_Return);
    });
    Child<QAction>(finder, "mTimeOut")->trigger();
    EXPECT_EQ(finder.Options().timeOutUdp, 60000);
    // Closing the window writes its settings, and the checks after this block read them back.
    finder.reject();
  }
  EXPECT_EQ(Settings->ReadString("FindGKSL", "IP", ""), "127.0.0.77");
  EXPECT_EQ(Settings->ReadInteger("FindGKSL", "Attempts", 0), 10);
  EXPECT_EQ(Settings->ReadInteger("FindGKSL", "TimeOutUdp", 0), 60000);
  // The window also stores its geometry on closing; here only the existence of a width is checked.
  EXPECT_TRUE(Settings->ValueExists("FindGKSL", "Width"));
  // Where the search goes is only read.
  EXPECT_EQ(Settings->ReadString("FindGKSL", "BroadcastAddress", ""), "127.255.255.255");
}

TEST_F(FinderWindowTest, SearchByIpAsksForTheAddressAndKeepsIt) {
  TFindGKSL finder(nullptr, &flush);
  WhenModal([](QWidget& box) {
    EXPECT_EQ(box.windowTitle(), "Поиск по IP");
    box.findChild<QLineEdit*>()->setText("127.0.0.99");
    PressKey(box, Qt::Key_Return);
  });
  // The click returns only after the address box has closed and the search by address has started.
  Child<QToolButton>(finder, "SpeedButtonIP")->click();
  EXPECT_EQ(IpToStr(finder.Finder().LastSearchAddress()), "127.0.0.99");
  EXPECT_EQ(Messages(finder).last(), "Выполняется поиск по адресу 127.0.0.99 ...");
}

TEST_F(FinderWindowTest, ArpDStartsTheGivenFlushAndItsShortcutWorksInTheWholeWindow) {
  TFindGKSL finder(nullptr, &flush);
  auto* arp = Child<QAction>(finder, "pmARPD");
  arp->trigger();
  // A single trigger starts the given flush exactly once.
  EXPECT_EQ(flush.count, 1);
  EXPECT_EQ(arp->shortcut(), QKeySequence(Qt::Key_F6));
  // The action belongs to the window itself, not only to its menu, so F6 reaches it wherever the
  // focus is in the window.
  EXPECT_TRUE(finder.actions().contains(arp));
}

TEST_F(FinderWindowTest, EscCloses) {
  TFindGKSL finder(nullptr, &flush);
  WhenModal([](QWidget& window) { PressKey(window, Qt::Key_Escape); });
  // exec runs the window modally. The Escape pressed from within it rejects the window, and exec
  // returns that result.
  EXPECT_EQ(finder.exec(), QDialog::Rejected);
}

}  // namespace
