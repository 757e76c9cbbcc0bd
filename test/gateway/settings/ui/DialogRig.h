// What the settings dialogs' tests share: a modal message box answered and read from inside its
// own loop, and controls found by name.
#pragma once

#include "ModalDriver.h"
#include "QtTestApp.h"

#include <QMessageBox>
#include <QWidget>

#include <string>

template <typename T>
T* Named(QWidget& form, const char* name) {
  return form.findChild<T*>(name);
}

// The title and text of the next message box, which is closed with OK.
struct TShownMessage {
  QString title;
  QString text;
  int count = 0;
};

inline void AnswerNextMessage(TShownMessage& shown) {
  WhenModal([&shown](QWidget& modal) {
    auto* box = qobject_cast<QMessageBox*>(&modal);
    if (!box) return;
    shown.title = box->windowTitle();
    shown.text = box->text();
    ++shown.count;
    box->accept();
  });
}
