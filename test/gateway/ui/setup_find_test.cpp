// The settings dialog's "Поиск": the finder opens modally on the interface chosen in the dialog,
// and the program's interface is back afterwards.
#include "app/ui/FormSetup.h"
#include "FinderRig.h"
#include "ModalDriver.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

namespace {

TEST(SetupFind, TheFinderWorksOnTheDialogsInterfaceWhileItIsOpen) {
  TLoopbackFinderSettings settings(41650, 3000);
  LocalAddress = "0.0.0.0";
  TFormSetup dialog;
  dialog.findChild<QComboBox*>("LocalNetInterfaceCB")->setCurrentText("127.0.0.1");

  std::string seen;
  bool finderOpened = false;
  WhenModal([&](QWidget& window) {
    auto* finder = qobject_cast<TFindGKSL*>(&window);
    finderOpened = finder != nullptr;
    if (finder != nullptr) seen = finder->Options().localAddress;
    window.close();
  });
  auto* find = dialog.findChild<QPushButton*>("ButtonFind");
  ASSERT_TRUE(find->isEnabled());
  find->click();
  EXPECT_TRUE(finderOpened);
  EXPECT_EQ(seen, "127.0.0.1");
  EXPECT_EQ(LocalAddress, "0.0.0.0");
}

}  // namespace
