/*
 * A tab page for the lift's faults: a "no fault" box, a tick list of the fixed faults and a combo
 * box of custom faults with add, delete, save, open and preset buttons. Each user action writes
 * straight into the shared TLiftControls and then emits LiftBreaksChanged. ShowAll, ShowTicks and
 * ShowCustomList work the other way, copying the controls into the widgets. They block signals
 * around the widgets they set, so that copying back does not echo a change.
 */
#include "app/ui/LiftBreakPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/LiftBreakFile.h"
#include "app/ui/CheckList.h"
#include "app/ui/ButtonGlyphs.h"
#include "app/ui/FormLiftBreak.h"
#include "support/Func.h"
#include "support/ui/OkDialog.h"

namespace {

// The dialog's filter in the toolkit's form: the part before "|".
QString FaultFileFilter() {
  // QString::section returns the whole string when it holds no "|", so a filter without one passes
  // through unchanged.
  const QString filter = QString::fromUtf8(kFaultFileFilter);
  return filter.section('|', 0, 0);
}

}  // namespace

// controls_ is a reference, so the controls must outlive this page.
TLiftBreakPage::TLiftBreakPage(TLiftControls& controls, QWidget* parent)
    : QWidget(parent), controls_(controls) {
  setObjectName("TabSheetLiftBreak");
  auto* heading = new QLabel("Информация о неисправности ", this);
  heading->setObjectName("LabelLiftBreak");
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);

  noLiftBreak_ = new QCheckBox(QString::fromUtf8(kNoLiftBreakCaption), this);
  noLiftBreak_->setObjectName("CheckBoxNoLiftBreak");
  // TrackTicks and ShowTicks below walk kLiftBreakCount entries of controls_.LiftBreaks, so that
  // array must hold at least that many.
  list_ = MakeCheckList("CheckListBoxLiftBreak", kLiftBreakItems.data(), kLiftBreakCount, this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(noLiftBreak_);
  // A stretch of 1 gives the tick list all the spare height, and the other two widgets keep their
  // natural size.
  layout->addWidget(list_, 1);
  layout->addWidget(MakeOtherGroup());

  connect(noLiftBreak_, &QCheckBox::toggled, this, [this](bool on) {
    controls_.NoLiftBreak = on;
    emit LiftBreaksChanged();
  });
  TrackTicks(*list_, controls_.LiftBreaks.data(), kLiftBreakCount,
             [this] { emit LiftBreaksChanged(); });
  // This runs last, once every widget exists, so the page opens showing the values already in the
  // controls.
  ShowAll();
}

QToolButton* TLiftBreakPage::MakeButton(const char* name, const char* hint) {
  auto* button = new QToolButton(this);
  button->setObjectName(name);
  button->setToolTip(QString::fromUtf8(hint));
  button->setAutoRaise(true);
  return button;
}

QWidget* TLiftBreakPage::MakeOtherGroup() {
  auto* group = new QGroupBox("Другая неисправность", this);
  group->setObjectName("GroupBoxOtherLiftBreak");

  custom_ = new QComboBox(group);
  custom_->setObjectName("ComboBoxLiftBreak");
  custom_->setEditable(false);
  custom_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  custom_->setMinimumContentsLength(20);
  // activated fires only on a user's choice. Picking the item that is already selected changes
  // nothing and emits nothing.
  connect(custom_, &QComboBox::activated, this, [this](int index) {
    if (controls_.CustomLiftBreaks.Selected() == index) return;
    controls_.CustomLiftBreaks.Select(index);
    emit LiftBreaksChanged();
  });

  QToolButton* add = MakeButton("SpeedButtonAddLiftBreak", "Добавить неисправность");
  QToolButton* remove = MakeButton("SpeedButtonDeleteLiftBreak", "Удалить неисправность");
  QToolButton* save =
      MakeButton("SpeedButtonSaveLiftBreak", "Сохранить все неисправности в файл...");
  QToolButton* open = MakeButton("SpeedButtonOpenLiftBreak", "Прочитать неисправности из файла...");
  add->setIcon(PlusGlyph());
  remove->setIcon(MinusGlyph());
  save->setIcon(DiskGlyph());
  open->setIcon(FolderGlyph());
  connect(add, &QToolButton::clicked, this, &TLiftBreakPage::AddCustom);
  connect(remove, &QToolButton::clicked, this, &TLiftBreakPage::DeleteCustom);
  connect(save, &QToolButton::clicked, this, &TLiftBreakPage::SaveCustomList);
  connect(open, &QToolButton::clicked, this, &TLiftBreakPage::OpenCustomList);

  auto* layout = new QGridLayout(group);
  // The combo box spans columns 0 to 3, over the tool buttons in column 0 and the three preset
  // buttons in columns 1 to 3.
  layout->addWidget(custom_, 0, 0, 1, 4);
  auto* tools = new QHBoxLayout;
  tools->setSpacing(2);
  for (QToolButton* button : {add, remove, save, open}) tools->addWidget(button);
  tools->addStretch(1);
  layout->addLayout(tools, 1, 0);

  // Each preset button goes into row 1, one column per preset, starting at column 1. For example,
  // Ryx40 lands in column 3.
  const std::pair<const char*, TPreset> presets[] = {{"SpeedButtonVug", TPreset::Vug},
                                                     {"SpeedButtonTays", TPreset::Tays},
                                                     {"SpeedButtonRyx40", TPreset::Ryx40}};
  int column = 1;
  for (const auto& [name, preset] : presets) {
    auto* button = new QToolButton(group);
    button->setObjectName(name);
    button->setText(QString::fromUtf8(PresetButtonCaption(preset)));
    connect(button, &QToolButton::clicked, this,
            [this, preset = preset] { LoadPresetAsked(preset); });
    layout->addWidget(button, 1, column++);
  }
  // Only column 0 stretches, so the preset buttons stay narrow on the right.
  layout->setColumnStretch(0, 1);
  return group;
}

void TLiftBreakPage::ShowAll() {
  ShowTicks();
  ShowCustomList();
}

void TLiftBreakPage::ShowTicks() {
  // setChecked is called only on a real difference, and with the box's signals blocked, so the
  // toggled handler never writes back or emits.
  if (noLiftBreak_->isChecked() != controls_.NoLiftBreak) {
    const QSignalBlocker blocker(noLiftBreak_);
    noLiftBreak_->setChecked(controls_.NoLiftBreak);
  }
  ::ShowTicks(*list_, controls_.LiftBreaks.data(), kLiftBreakCount);
}

void TLiftBreakPage::ShowCustomList() {
  // The combo box is cleared and refilled here, so it is blocked to keep clear() and
  // setCurrentIndex from reaching any slot.
  const QSignalBlocker blocker(custom_);
  custom_->clear();
  QStringList texts;
  texts.reserve(controls_.CustomLiftBreaks.Count());
  for (const TLiftBreak& entry : controls_.CustomLiftBreaks.Items())
    texts << QString::fromStdString(entry.Text);
  custom_->addItems(texts);
  // A Selected() of -1 leaves the combo box with no current item.
  custom_->setCurrentIndex(controls_.CustomLiftBreaks.Selected());
}

void TLiftBreakPage::AddCustom() {
  // When AddLiftBreak reports false, the list is neither redrawn nor announced.
  if (!AddLiftBreak(this, controls_.CustomLiftBreaks)) return;
  ShowCustomList();
  emit LiftBreaksChanged();
}

void TLiftBreakPage::DeleteCustom() {
  // When DeleteSelected reports false, nothing is redrawn or announced.
  if (!controls_.CustomLiftBreaks.DeleteSelected()) return;
  ShowCustomList();
  // Also after the last entry is gone, so registers 9..41 never keep a deleted fault.
  emit LiftBreaksChanged();
}

// Returns an empty string when the dialog is cancelled or yields no file, and callers take empty
// as "do nothing". Saving accepts a new name and appends the default suffix when none is typed.
// Opening needs an existing file.
std::string TLiftBreakPage::ChooseFaultFile(bool save) {
  QFileDialog dialog(this, QString(), QString::fromStdString(WorkFolder()), FaultFileFilter());
  dialog.setObjectName(save ? "SaveDialogLiftBreak" : "OpenDialogLiftBreak");
  dialog.setDefaultSuffix(QString::fromUtf8(kFaultFileExtension));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front().toStdString();
}

void TLiftBreakPage::SaveCustomList() {
  const std::string path = ChooseFaultFile(true);
  if (path.empty()) return;
  SaveFaultFile(path, controls_.CustomLiftBreaks);
}

void TLiftBreakPage::OpenCustomList() {
  const std::string path = ChooseFaultFile(false);
  if (path.empty()) return;
  // The question comes after a file is chosen and before the custom list is replaced.
  if (!AskYesNo(this, kLoadFaultFileQuestion, kAttentionCaption)) return;
  LoadFaultFile(path, controls_.CustomLiftBreaks);
  ShowCustomList();
  emit LiftBreaksChanged();
}

void TLiftBreakPage::LoadPresetAsked(TPreset preset) {
  // The custom list is replaced by the preset only after the user answers yes.
  if (!AskYesNo(this, PresetQuestion(preset), kAttentionCaption)) return;
  LoadPreset(controls_.CustomLiftBreaks, preset);
  ShowCustomList();
  emit LiftBreaksChanged();
}
