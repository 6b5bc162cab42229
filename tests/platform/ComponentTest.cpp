/*
 * Builds small trees of TComponent objects and looks them up by name through their owner. The
 * owner is given to the constructor, and the children are not held by the tests in any other way.
 */
#include "platform/rtl/Component.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(ComponentNames, FindComponentLooksAtOwnedComponentsWithoutRegardToAsciiCase) {
  TComponent form;
  auto* open = new TComponent(&form);
  open->SetName("File_Open_Menu0");
  auto* nested = new TComponent(open);
  nested->SetName("Nested");
  auto* kana = new TComponent(&form);
  kana->SetName("開くＡ");

  struct Row {
    const char* name;
    TComponent* found;
  };
  const Row rows[] = {
      {"File_Open_Menu0", open},
      {"FILE_OPEN_MENU0", open},
      {"file_open_menu0", open},
      {"File_Open_Menu", nullptr},
      {"Nested", nullptr},  // owned by the item, not by the form
      {"開くＡ", kana},
      {"開くａ", nullptr},  // only ASCII letters fold
      {"", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(form.FindComponent(row.name), row.found);
  }
  // The search goes one level down from the component asked, so this one is found only through its
  // direct owner.
  EXPECT_EQ(open->FindComponent("nested"), nested);
}

TEST(ComponentNames, TheFirstOfTwoEqualNamesIsFoundAndAFreedOneIsGone) {
  TComponent form;
  auto* first = new TComponent(&form);
  first->SetName("Edit_Copy");
  auto* second = new TComponent(&form);
  second->SetName("edit_copy");
  second->SetTag(515);
  EXPECT_EQ(form.FindComponent("EDIT_COPY"), first);
  delete first;
  // Deleting the first must also take it out of the owner's lookup, or this call would return a
  // dangling pointer instead of the second.
  EXPECT_EQ(form.FindComponent("Edit_Copy"), second);
  EXPECT_EQ(form.FindComponent("Edit_Copy")->Tag(), 515);
}

TEST(ComponentNames, AnUnnamedComponentIsNeverFound) {
  TComponent form;
  new TComponent(&form);
  // The child's name is empty as well, yet an empty search text must not match it.
  EXPECT_EQ(form.FindComponent(""), nullptr);
  EXPECT_EQ(form.ComponentCount(), 1);
  EXPECT_EQ(form.Component(0)->Tag(), 0);
}

}  // namespace
}  // namespace qm
