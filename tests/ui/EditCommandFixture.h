// The edit commands' world as the program sets it up: a shown main form, the two handlers
// registered in the program's order (the plain edit controls' first, the editor's last, so the
// editor is asked first), and a clipboard that starts empty.
#pragma once

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

#include "platform/gui/Application.h"
#include "ui/EditControlActionHandler.h"
#include "ui/EditorActionHandler.h"
#include "ui/MeActionHandlers.h"

namespace qm::test {

class EditCommandFixture : public testing::Test {
protected:
  void SetUp() override {
    AddMeActionHandler(&EditControlActionHandler);
    AddMeActionHandler(&EditorActionHandler);
    Application().SetMainForm(&form);
    QGuiApplication::clipboard()->clear();
    form.resize(600, 400);
    form.show();
  }
  void TearDown() override {
    Application().SetMainForm(nullptr);
    RemoveMeActionHandler(&EditorActionHandler);
    RemoveMeActionHandler(&EditControlActionHandler);
  }

  QWidget form;
};

}  // namespace qm::test
