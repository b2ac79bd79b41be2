#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <memory>

#include "platform/qt/QtFormView.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "tests/support/NewControl.h"

namespace vcl::qt::test {

// The Qt window system installed for the process, a module's application and one form owned by it.
class QtFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto windowSystem = std::make_unique<TQtWindowSystem>();
    qt = windowSystem.get();
    SetWindowSystem(std::move(windowSystem));
    form = new TForm(&application);
    form->SetName("F_Teste");
    form->SetCaption("Teste");
    form->SetBounds(0, 0, 400, 300);
  }

  void TearDown() override {
    delete form;
    QApplication::processEvents();
    SetWindowSystem(nullptr);
  }

  template <class T>
  T* Make(const char* name, TWinControl* parent = nullptr) {
    return vcl::test::NewControl<T>(*form, name, parent);
  }

  QWidget* WidgetOf(const TControl& control) { return qt->ViewOf(*form).WidgetOf(control); }
  template <class W>
  W* WidgetOf(const TControl& control) {
    return qobject_cast<W*>(WidgetOf(control));
  }

  // Shows the form modeless and lets Qt put its window up.
  void ShowForm() {
    form->Show();
    QApplication::processEvents();
  }

  TApplication application;
  TQtWindowSystem* qt = nullptr;
  TForm* form = nullptr;
};

}  // namespace vcl::qt::test
