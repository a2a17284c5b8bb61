// SPDX-License-Identifier: MIT
// The layout's JSON: written in the sprite tools' shape, read back into the
// same record, and refused with the member named when any part of it is
// missing, of the wrong kind or out of range.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "sheet/layout.h"
#include "support/text_lines.h"

namespace {

using fixtures::PrintTo;

// A layout of each form the KiSS files come in: an 8-bit cel with offsets
// and a header byte set, a 4-bit cel of odd width with its rows' unused
// nibbles and bytes past its end, an old-form cel; a 12-bit palette of two
// groups with spare nibbles and a tail.
SheetLayout Example() {
  SheetLayout layout;
  layout.image = "p-1.png";
  layout.width = 40;
  layout.height = 20;
  layout.paletteName = "sub\\p.kcf";
  KissPalette& palette = layout.palette;
  palette.bits = 12;
  palette.colors = 2;
  palette.groups = 2;
  palette.header[20] = 7;
  palette.rgb = {0, 17, 34, 255, 255, 255, 51, 68, 85, 102, 119, 136};
  layout.paletteRest.spare = std::string("\x01\x00\x0f\x02", 4);
  layout.paletteRest.tail = "end";

  LayoutFrame a;
  a.name = "腕.cel";
  a.x = 3;
  a.y = 3;
  a.cel.width = 2;
  a.cel.height = 3;
  a.cel.xOffset = 300;
  a.cel.yOffset = 5;
  a.cel.header[16] = 1;
  a.cel.header[31] = 0xFF;
  LayoutFrame b;
  b.name = "b.cel";
  b.x = 12;
  b.y = 3;
  b.cel.bits = 4;
  b.cel.width = 1;
  b.cel.height = 2;
  b.rest.rowEnds = std::string("\x05\x00", 2);
  b.rest.tail = std::string("\x00\xFF", 2);
  LayoutFrame c;
  c.name = "old.cel";
  c.x = 20;
  c.y = 10;
  c.cel.form = KISS_CEL_OLD;
  c.cel.bits = 4;
  c.cel.width = 3;
  c.cel.height = 1;
  layout.frames = {a, b, c};
  return layout;
}

void ExpectSameFrame(const LayoutFrame& read, const LayoutFrame& written) {
  EXPECT_EQ(read.name, written.name);
  EXPECT_EQ(read.x, written.x);
  EXPECT_EQ(read.y, written.y);
  EXPECT_EQ(read.cel.form, written.cel.form);
  EXPECT_EQ(read.cel.bits, written.cel.bits);
  EXPECT_EQ(read.cel.width, written.cel.width);
  EXPECT_EQ(read.cel.height, written.cel.height);
  EXPECT_EQ(read.cel.xOffset, written.cel.xOffset);
  EXPECT_EQ(read.cel.yOffset, written.cel.yOffset);
  EXPECT_EQ(read.rest.rowEnds, written.rest.rowEnds);
  EXPECT_EQ(read.rest.tail, written.rest.tail);
  // The header as the cel's file would have it.
  EXPECT_EQ(CelHeaderBytes(read.cel), CelHeaderBytes(written.cel));
}

TEST(LayoutTest, WrittenAndReadIsTheSameRecord) {
  const SheetLayout layout = Example();
  const std::string json = LayoutJson(layout, "9.9");
  SheetLayout read;
  std::string detail;
  ASSERT_EQ(ReadLayout(json, &read, &detail), LAYOUT_READ) << detail;
  EXPECT_EQ(read.image, layout.image);
  EXPECT_EQ(read.width, layout.width);
  EXPECT_EQ(read.height, layout.height);
  EXPECT_EQ(read.paletteName, layout.paletteName);
  EXPECT_EQ(PaletteFileBytes(read.palette, read.paletteRest),
            PaletteFileBytes(layout.palette, layout.paletteRest));
  ASSERT_EQ(read.frames.size(), 3u);
  for (const LayoutFrame& frame : layout.frames) {
    const LayoutFrame* found = FindLayoutFrame(read, frame.name);
    ASSERT_NE(found, nullptr) << frame.name;
    ExpectSameFrame(*found, frame);
  }
  EXPECT_EQ(FindLayoutFrame(read, "none.cel"), nullptr);
  EXPECT_EQ(LayoutJson(read, "9.9").size(), json.size());
}

// What a game engine reads: TexturePacker's JSON hash, the offsets as a
// trim out of a source that reaches from the object's point.
TEST(LayoutTest, TheShapeIsTheSpriteToolsJsonHash) {
  const nlohmann::json json = nlohmann::json::parse(LayoutJson(Example(), "9.9"));
  const nlohmann::json& a = json["frames"]["腕.cel"];
  EXPECT_EQ(a["frame"], nlohmann::json::parse(R"({"x":3,"y":3,"w":2,"h":3})"));
  EXPECT_EQ(a["rotated"], false);
  EXPECT_EQ(a["trimmed"], true);
  EXPECT_EQ(a["spriteSourceSize"], nlohmann::json::parse(R"({"x":300,"y":5,"w":2,"h":3})"));
  EXPECT_EQ(a["sourceSize"], nlohmann::json::parse(R"({"w":302,"h":8})"));
  // Bytes 6, 7 and 16 to 31 of the header.
  EXPECT_EQ(a["kiss"]["reserved"], "000001" + std::string(28, '0') + "ff");
  EXPECT_EQ(json["frames"]["b.cel"]["trimmed"], false);
  const nlohmann::json& meta = json["meta"];
  EXPECT_EQ(meta["app"], "pictrim-sheet");
  EXPECT_EQ(meta["image"], "p-1.png");
  EXPECT_EQ(meta["size"], nlohmann::json::parse(R"({"w":40,"h":20})"));
  EXPECT_EQ(meta["kiss"]["groups"],
            nlohmann::json::parse(R"([["#012","#fff"],["#345","#678"]])"));
  EXPECT_EQ(meta["kiss"]["spare"], "10f2");
}

struct RefusalCase {
  const char* name;
  const char* from;  // replaced in the example's JSON ...
  const char* to;    // ... by this
  LayoutReason why;
  const char* detail;
};

class LayoutRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(LayoutRefusals, NameWhatIsWrong) {
  const RefusalCase& p = GetParam();
  std::string json = LayoutJson(Example(), "9.9");
  const size_t at = json.find(p.from);
  ASSERT_NE(at, std::string::npos) << p.from;
  json.replace(at, std::string(p.from).size(), p.to);
  SheetLayout read;
  std::string detail;
  EXPECT_EQ(ReadLayout(json, &read, &detail), p.why);
  EXPECT_EQ(detail, p.detail);
  EXPECT_TRUE(read.frames.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Members, LayoutRefusals,
    testing::Values(
        RefusalCase{"NotJson", "{", "{{", LAYOUT_NOT_JSON, "2"},
        RefusalCase{"NumberPastAnyNumber", "\"w\": 40", "\"w\": 1e99999", LAYOUT_NOT_JSON, ""},
        RefusalCase{"NoFrames", "\"frames\"", "\"frame\"", LAYOUT_FIELD, "frames"},
        RefusalCase{"NoImage", "\"image\"", "\"picture\"", LAYOUT_FIELD, "meta.image"},
        RefusalCase{"SizeNotNumber", "\"w\": 40", "\"w\": \"40\"", LAYOUT_FIELD, "meta.size.w"},
        RefusalCase{"BitsOutOfRange", "\"bits\": 8", "\"bits\": 5", LAYOUT_FIELD,
                    "frames[\"腕.cel\"].kiss.bits"},
        RefusalCase{"NegativeOffset", "\"offset\": {\n\t\t\t\t\t\"x\": 300",
                    "\"offset\": {\n\t\t\t\t\t\"x\": -1", LAYOUT_FIELD,
                    "frames[\"腕.cel\"].kiss.offset.x"},
        RefusalCase{"HugeWidth", "\"w\": 2,", "\"w\": 18446744073709551615,", LAYOUT_FIELD,
                    "frames[\"腕.cel\"].frame.w"},
        RefusalCase{"FractionalPlace", "\"x\": 3,", "\"x\": 3.5,", LAYOUT_FIELD,
                    "frames[\"腕.cel\"].frame.x"},
        RefusalCase{"ReservedShort", "\"000001", "\"0001", LAYOUT_FIELD,
                    "frames[\"腕.cel\"].kiss.reserved"},
        RefusalCase{"ReservedNotHex", "\"000001", "\"0x0001", LAYOUT_FIELD,
                    "frames[\"腕.cel\"].kiss.reserved"},
        RefusalCase{"RowEndsForEveryRow", "\"rowEnds\": \"50\"", "\"rowEnds\": \"5\"",
                    LAYOUT_FIELD, "frames[\"b.cel\"].kiss.rowEnds"},
        RefusalCase{"OldFormHasNoOffsets", "\"form\": \"old\",\n\t\t\t\t\"bits\": 4,\n\t\t\t\t\"offset\": {\n\t\t\t\t\t\"x\": 0",
                    "\"form\": \"old\",\n\t\t\t\t\"bits\": 4,\n\t\t\t\t\"offset\": {\n\t\t\t\t\t\"x\": 1",
                    LAYOUT_FIELD, "frames[\"old.cel\"].kiss.offset"},
        RefusalCase{"UnknownForm", "\"form\": \"old\"", "\"form\": \"new\"", LAYOUT_FIELD,
                    "frames[\"old.cel\"].kiss.form"},
        RefusalCase{"BadColour", "\"#fff\"", "\"#ffg\"", LAYOUT_FIELD,
                    "meta.kiss.groups[0][1]"},
        RefusalCase{"ColourOfOtherBits", "\"#fff\"", "\"#ffffff\"", LAYOUT_FIELD,
                    "meta.kiss.groups[0][1]"},
        RefusalCase{"GroupShort", "\"#012\",", "", LAYOUT_FIELD, "meta.kiss.groups[0]"},
        RefusalCase{"NoColours", "\"colors\": 2", "\"colors\": 0", LAYOUT_FIELD,
                    "meta.kiss.colors"},
        RefusalCase{"PaletteBits", "\"bits\": 12", "\"bits\": 16", LAYOUT_FIELD,
                    "meta.kiss.bits"},
        RefusalCase{"SpareForEveryColour", "\"spare\": \"10f2\"", "\"spare\": \"10f\"",
                    LAYOUT_FIELD, "meta.kiss.spare"}),
    fixtures::CaseName<RefusalCase>);

TEST(LayoutTest, OtherJsonIsRefusedWithTheMemberNamed) {
  SheetLayout read;
  std::string detail;
  EXPECT_EQ(ReadLayout("[1, 2]", &read, &detail), LAYOUT_FIELD);
  EXPECT_EQ(detail, "(the whole)");
  EXPECT_EQ(ReadLayout("{\"frames\": {}}", &read, &detail), LAYOUT_FIELD);
  EXPECT_EQ(detail, "meta");
  EXPECT_EQ(ReadLayout("", &read, &detail), LAYOUT_NOT_JSON);
  EXPECT_EQ(ReadLayout(std::string(LayoutCap + 1, ' '), &read, &detail), LAYOUT_TOO_LARGE);
}

}  // namespace
