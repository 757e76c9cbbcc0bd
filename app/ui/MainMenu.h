// The main window's menu: each item with its menu, control name, caption and shortcut, in the
// order they stand. The window builds its menu from this table.
#pragma once

#include <Qt>

#include <array>

struct TMainMenuItem {
  const char* MenuName;
  const char* Menu;
  const char* Name;
  const char* Caption;
  Qt::Key Shortcut;  // Qt::Key_unknown: none
  bool SeparatorBefore;
};

inline constexpr std::array<TMainMenuItem, 4> kMainMenuItems = {{
    {"MenuFile", "Файл", "MenuSetup", "Настройки...", Qt::Key_F12, false},
    {"MenuFile", "Файл", "MenuConnect", "Подключиться к ГКСЛ-Е", Qt::Key_F5, false},
    {"MenuFile", "Файл", "MenuExit", "Выход", Qt::Key_unknown, true},
    {"MenuHelp", "Помощь", "MenuAbout", "О программе ...", Qt::Key_F1, false},
}};
