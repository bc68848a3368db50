/*
 * Pins how a tag text turns into a tag object: the class the factory picks, the panel and text the
 * tag reports, and the control ids its construction takes. The id counter is static and outlives
 * the tags, so the tests either measure the difference from its value before a creation or push it
 * to a known place first. Panel numbers of graphics also depend on which other tags are alive, so
 * how long a test holds its tags is part of what it checks.
 */
#include <gtest/gtest.h>

#include <typeinfo>
#include "wizard/SplitFields.h"
#include "wizard/TagCA.h"
#include "wizard/TagFactory.h"
#include "wizard/TagGR.h"
#include "wizard/TagHidden.h"
#include "wizard/TagList.h"
#include "wizard/TagML.h"
#include "wizard/TagPT.h"
#include "wizard/TagRecipient.h"
#include "wizard/TagSL.h"

namespace {

enum class Kind { None, Recipient, User, Date, SL, ML, PT, GR, CA, List };

// Compares the dynamic type exactly, so an object of a derived class doesn't pass for its base. A
// class missing from the chain is reported as a failure instead of being taken for "no tag".
Kind KindOf(const CTag* tag) {
    // This has to come first: typeid on a dereferenced null pointer throws std::bad_typeid.
    if (!tag) return Kind::None;
    const std::type_info& t = typeid(*tag);
    if (t == typeid(CTagRecipient)) return Kind::Recipient;
    if (t == typeid(CTagUser)) return Kind::User;
    if (t == typeid(CTagDT)) return Kind::Date;
    if (t == typeid(CTagSL)) return Kind::SL;
    if (t == typeid(CTagML)) return Kind::ML;
    if (t == typeid(CTagPT)) return Kind::PT;
    if (t == typeid(CTagGR)) return Kind::GR;
    if (t == typeid(CTagCA)) return Kind::CA;
    if (t == typeid(CTagList)) return Kind::List;
    ADD_FAILURE() << "unexpected class " << t.name();
    return Kind::None;
}

struct FactoryCase {
    const char* text;
    // With Kind::None the panel and kept text are not compared, since the loop moves on when the
    // factory returns null.
    Kind kind;
    int panel;
    const char* keptText;  // the tag text the tag keeps
};

TEST(TagFactory, MapsTagTextsToTheirKinds) {
    // Near misses sit beside the matches. "DT" counts only as the whole text: "DT " and "DT,"
    // become recipient fields, while "DT,1" makes no tag. "My:" and "SL" match in either case, but
    // "Col:" must be spelled exactly, so "col:Items" is a recipient field.
    const FactoryCase cases[] = {
        {"Name", Kind::Recipient, 4, "Name"},
        {"name", Kind::Recipient, 4, "name"},
        {"Customer Name", Kind::Recipient, 4, "Customer Name"},
        {"My:", Kind::Recipient, 4, "My:"},
        {"My:Phone", Kind::User, -1, ""},
        {"MY:Phone", Kind::User, -1, ""},
        {"my:x", Kind::User, -1, ""},
        {"DT", Kind::Date, -1, ""},
        {"dt", Kind::Date, -1, ""},
        {"DT ", Kind::Recipient, 4, "DT "},
        {"DT,", Kind::Recipient, 4, "DT,"},
        {"DT,1", Kind::None, 0, ""},
        {"SL,Name,5", Kind::SL, 5, "SL,Name,5"},
        {"sl,Name,7", Kind::SL, 7, "sl,Name,7"},
        {"SL,Name", Kind::SL, 5, "SL,Name"},
        {"SL,Name,", Kind::SL, 5, "SL,Name,"},
        {"SL,Name,2,extra", Kind::SL, 2, "SL,Name,2,extra"},
        {"ML,Notes,3", Kind::ML, 3, "ML,Notes,3"},
        {"ML,Notes", Kind::ML, 5, "ML,Notes"},
        {"PT,Hello,2", Kind::PT, 2, "PT,Hello,2"},
        {"PT,Hello", Kind::PT, 0, "PT,Hello"},
        {"GR,1,x,Logo", Kind::GR, 8, ""},
        {"CA,weekly", Kind::CA, 10, ""},
        {"XX,Name,5", Kind::None, 0, ""},
        {",Name", Kind::None, 0, ""},
        {"", Kind::None, 0, ""},
        {"Col:Items,i", Kind::List, 6, "Col:Items,i"},
        {"Row:Items", Kind::List, 6, "Row:Items"},
        {"Col:Items,,3", Kind::List, 6, "Col:Items,,3"},
        {"col:Items", Kind::Recipient, 4, "col:Items"},
        {"Col:", Kind::Recipient, 4, "Col:"},
        {"Col:,i", Kind::None, 0, ""},
        {"Col:Fill,i", Kind::None, 0, ""},  // a list may not take over the answers' section
        {"Row:ML2", Kind::Recipient, 4, "Row:ML2"},
    };
    const CTagFactory factory;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto tag = factory.CreateTag(c.text);
        ASSERT_EQ(KindOf(tag.get()), c.kind);
        if (!tag) continue;
        EXPECT_EQ(tag->GetPanel(), c.panel);
        EXPECT_EQ(tag->GetTagText(), c.keptText);
    }
}

struct SplitCase {
    const char* text;
    // -1 asks for no padding.
    int minimum;
    std::vector<std::string> fields;
};

TEST(SplitFields, CutsAtEveryCommaAndPadsToTheMinimum) {
    // A comma ends a field and doesn't open another, so "SL,Name," has two fields and "," has one
    // empty field. The minimum only adds empty fields and never cuts: "a,b,c,d" with a minimum of
    // 2 still gives four.
    const SplitCase cases[] = {
        {"", -1, {}},
        {"", 2, {"", ""}},
        {"Name", -1, {"Name"}},
        {"SL,Name,", 3, {"SL", "Name", ""}},
        {"SL,Name,", -1, {"SL", "Name"}},
        {"SL,,5", -1, {"SL", "", "5"}},
        {",", -1, {""}},
        {",,", -1, {"", ""}},
        {" a , b ", -1, {" a ", " b "}},
        {"a,b,c,d", 2, {"a", "b", "c", "d"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitFields(c.text, c.minimum), c.fields) << c.text;
}

TEST(TagConstruction, TakesControlIdsFromTheWizardCounter) {
    const struct {
        const char* text;
        int ids;
    } cases[] = {
        {"SL,Name,5", 2}, {"ML,Notes", 2}, {"PT,Hi,1", 2}, {"Company", 2},
        {"GR,1,x,Logo", 8}, {"CA,daily", 5}, {"My:Phone", 0}, {"DT", 0},
    };
    const CTagFactory factory;
    // From a counter at 500, "SL,Name,5" moves it to 502 and its destruction back to 501.
    // "My:Phone" takes no id, yet its destruction still leaves 499.
    for (const auto& c : cases) {
        const int before = CTag::NextControlId();
        auto tag = factory.CreateTag(c.text);
        EXPECT_EQ(CTag::NextControlId(), before + c.ids) << c.text;
        tag.reset();
        // Destruction steps the counter back by one only.
        EXPECT_EQ(CTag::NextControlId(), before + c.ids - 1) << c.text;
    }
}

// The first control id a tag took.
int FirstIdOf(const CTag& tag) {
    // The label takes the first of the two ids and the edit box the second.
    if (const auto* edit = dynamic_cast<const CTagEditCtl*>(&tag)) return edit->GetEditId() - 1;
    if (const auto* graphic = dynamic_cast<const CTagGR*>(&tag)) return graphic->GetFirstId();
    return -1;
}

TEST(TagConstruction, ControlIdsWrapBackTo100InsteadOfLeavingSixteenBits) {
    // Many calls in one long-lived process push the counter up; 0xFFFF is
    // the id of a static without one, so 0xFFFE is the last id handed out.
    const struct {
        const char* text;
        int nextBefore;  // where the counter is pushed to
        int firstId;
    } cases[] = {
        {"SL,Below the top,1", 0xFFFC, 0xFFFC},
        {"SL,At the top,1", 0xFFFD, 0xFFFD},
        {"SL,One too far,1", 0xFFFE, 100},
        {"GR,1,x,Logo", 0xFFF8, 100},
        {"GR,1,x,Logo", 0xFFF7, 0xFFF7},
        {"SL,Low again for the tests after this,1", 0xFFFE, 100},
    };
    const CTagFactory factory;
    // The ids of one tag stay together: if the last would pass 0xFFFE, the whole run starts at
    // 100. Eight ids from 0xFFF7 end exactly at 0xFFFE and stay; from 0xFFF8 they would end at
    // 0xFFFF and wrap.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case leaves the counter at or below the next one's start.
        ASSERT_LE(CTag::NextControlId(), c.nextBefore);
        // The counter can only be pushed forward here, which is why the assertion above rules out
        // a negative count.
        CTag::TakeControlIds(c.nextBefore - CTag::NextControlId());
        ASSERT_EQ(CTag::NextControlId(), c.nextBefore);
        const auto tag = factory.CreateTag(c.text);
        const int count = dynamic_cast<CTagCtl&>(*tag).GetControlCount();
        EXPECT_EQ(FirstIdOf(*tag), c.firstId);
        EXPECT_EQ(CTag::NextControlId(), c.firstId + count);
        EXPECT_LE(c.firstId + count - 1, 0xFFFE);
    }
}

TEST(TagConstruction, EditFieldsTakeTheirFieldNameAndStyle) {
    const CTagFactory factory;
    const auto sl = factory.CreateTag("SL,Rock & Roll,5");
    const auto& edit = dynamic_cast<CTagEditCtl&>(*sl);
    // The field name keeps the single ampersand. The label doubles it, because a static control
    // takes a lone one as the mark of an underlined letter.
    EXPECT_EQ(edit.GetFieldName(), "Rock & Roll");
    EXPECT_EQ(edit.GetDisplayLabel(), L"Rock && Roll");
    EXPECT_EQ(edit.GetEditStyle(), static_cast<DWORD>(WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL));
    // Must be compared before the next tag is created, which moves the counter on.
    EXPECT_EQ(edit.GetEditId(), CTag::NextControlId() - 1);

    const auto ml = factory.CreateTag("ML,Notes");
    EXPECT_EQ(dynamic_cast<CTagEditCtl&>(*ml).GetEditStyle(),
              static_cast<DWORD>(WS_BORDER | WS_TABSTOP | ES_NOHIDESEL | ES_AUTOVSCROLL | ES_MULTILINE));

    const auto recipient = factory.CreateTag("Address1");
    EXPECT_EQ(dynamic_cast<CTagEditCtl&>(*recipient).GetFieldName(), "Address1");

    const auto pt = factory.CreateTag("PT,Fill in, please,3");
    EXPECT_EQ(dynamic_cast<CTagPT&>(*pt).GetDisplayText(), L"Fill in");
    EXPECT_EQ(pt->GetPanel(), 0);  // " please" is the third field
    EXPECT_TRUE(pt->IsLeading());
    EXPECT_FALSE(sl->IsLeading());
}

TEST(TagConstruction, GraphicsTakeConsecutivePanelsAndNumbers) {
    const CTagFactory factory;
    // The three tags are alive together, so they get panels 8, 9 and 10. A graphic number of 0 or
    // an empty one is replaced by the running count, giving 1 and 2, while the explicit 7 is kept.
    auto first = factory.CreateTag("GR,0,x,Your logo,seal,badge.bmp");
    auto second = factory.CreateTag("GR,,x,Second");
    auto third = factory.CreateTag("GR,7,x,Third");
    const auto& gr = dynamic_cast<CTagGR&>(*first);
    EXPECT_EQ(first->GetPanel(), 8);
    EXPECT_EQ(second->GetPanel(), 9);
    EXPECT_EQ(third->GetPanel(), 10);
    EXPECT_EQ(gr.GetGraphicNumber(), 1);
    EXPECT_EQ(dynamic_cast<CTagGR&>(*second).GetGraphicNumber(), 2);
    EXPECT_EQ(dynamic_cast<CTagGR&>(*third).GetGraphicNumber(), 7);
    EXPECT_EQ(gr.GetTitle(), L"Your logo");
    // ".wmf" joins a name without a dot when the panel is filled (GraphicTagTest).
    EXPECT_EQ(gr.GetSuggestedFiles(), (std::vector<std::string>{"seal", "badge.bmp"}));

    // Panels count live graphics: a later run starts at 8 again.
    first.reset();
    second.reset();
    third.reset();
    EXPECT_EQ(factory.CreateTag("GR,0,x,Again")->GetPanel(), 8);
}

TEST(TagConstruction, CalendarKeepsItsMode) {
    const auto tag = CTagFactory().CreateTag("CA,Weekly,ignored");
    EXPECT_EQ(dynamic_cast<CTagCA&>(*tag).GetMode(), "Weekly");
}

}  // namespace
