/*
 * Checks the runtime class that bitmap, sprite and palette objects report and which of these
 * classes can create an object. The derived dialog sprite and DIB palette report the class of
 * their base, so creating through such an object gives the base type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include "framework/Palette.h"
#include "graphics/DialogSprite.h"
#include "graphics/DibPalette.h"

namespace {

TEST(RuntimeClassTest, ClassNamesOfTheBitmapClasses) {
    const struct {
        std::unique_ptr<CObject> object;
        const char* name;
    } cases[] = {
        {std::make_unique<CObject>(), "CObject"},     {std::make_unique<CDIB>(), "CDIB"},
        {std::make_unique<CSprite>(), "CSprite"},     {std::make_unique<CDialogSprite>(), "CSprite"},
        {std::make_unique<CPalette>(), "CPalette"},   {std::make_unique<CDibPalette>(), "CPalette"},
    };
    // Compared as strings, since comparing the two char pointers would test addresses.
    for (const auto& c : cases) EXPECT_EQ(std::string(c.object->GetRuntimeClass()->m_pszClassName), c.name);
}

TEST(RuntimeClassTest, BitmapsAndSpritesAreCreatedByTheirClass) {
    std::unique_ptr<CObject> dib = CDIB::runtimeClass.CreateObject();
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib->GetRuntimeClass(), &CDIB::runtimeClass);
    // A created bitmap is in its default state, 16 pixels wide.
    EXPECT_EQ(static_cast<CDIB&>(*dib).GetWidth(), 16);

    // A dialog sprite's class makes a plain sprite.
    std::unique_ptr<CObject> sprite = CDialogSprite().GetRuntimeClass()->CreateObject();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetRuntimeClass(), &CSprite::runtimeClass);
    // The cast gives null, so the object is a CSprite and not the derived type.
    EXPECT_EQ(dynamic_cast<CDialogSprite*>(sprite.get()), nullptr);
    EXPECT_EQ(static_cast<CSprite&>(*sprite).GetZ(), 50);
}

TEST(RuntimeClassTest, OtherClassesAreNotCreatedByClass) {
    // Creation that is not supported gives null, so callers must test the result.
    EXPECT_EQ(CObject::runtimeClass.CreateObject(), nullptr);
    EXPECT_EQ(CPalette::runtimeClass.CreateObject(), nullptr);
}

}  // namespace
