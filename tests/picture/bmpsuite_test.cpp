// SPDX-License-Identifier: MIT
// BMP Suite, read from the shared folder: every good file (except the OS/2
// ones, whose 12-byte header the program does not read) shows exactly as its
// reference rendering, the 16-bit ones included; every bad and questionable file gives some sane
// outcome, drawn or not, and leaves nothing behind.
#include <filesystem>
#include <string>
#include <vector>

#include "picture/display.h"
#include "picture/loader.h"
#include "picture_support.h"
#include "platform/core/gdi/surface.h"
#include "platform/gdi.h"
#include "support/fixtures.h"

#ifdef PICTRIM_HAVE_QT_GUI
#include <QImage>
#endif

namespace {

using picture_test::LiveCountsGuard;

std::string Suite(const std::string& name) {
  return fixtures::SharedDir() + "/bmpsuite/" + name;
}

// What the opening sequence would show: the off-screen picture's pixels.
struct Shown {
  bool loaded = false;
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

Shown Show(const std::string& path) {
  Shown shown;
  HGLOBAL block = 0;
  if (LoadPictureFile(&block, path.c_str()) != 0) return shown;
  HPALETTE palette = 0;
  if (BuildPicturePalette(&palette, block) != 0) return shown;
  BYTE header[44];
  std::memcpy(header, GlobalLock(block), sizeof header);
  GlobalUnlock(block);
  shown.loaded = true;
  OffscreenRecord record{};
  if (OpenOffscreen(&record, 0, HeaderWidth(header), HeaderRows(header))) {
    DrawPictureToOffscreen(&record, 0, 0, palette, block);
    Surface s;
    GetBitmapSurface(record.bitmap, &s);
    shown.width = s.width;
    shown.height = s.height;
    shown.pixels.assign(s.pixels, s.pixels + s.width * s.height);
  }
  GlobalFree(block);
  ReleasePicture(&record, &palette);
  return shown;
}

#ifdef PICTRIM_HAVE_QT_GUI
struct Reference {
  const char* bmp;
  const char* png;
};

const Reference kGood[] = {
    {"pal1.bmp", "pal1.png"},
    {"pal1wb.bmp", "pal1.png"},
    {"pal1bg.bmp", "pal1bg.png"},
    {"pal4.bmp", "pal4.png"},
    {"pal4gs.bmp", "pal4gs.png"},
    {"pal4rle.bmp", "pal4.png"},
    {"pal8.bmp", "pal8.png"},
    {"pal8-0.bmp", "pal8.png"},
    {"pal8gs.bmp", "pal8gs.png"},
    {"pal8rle.bmp", "pal8.png"},
    {"pal8w126.bmp", "pal8w126.png"},
    {"pal8w125.bmp", "pal8w125.png"},
    {"pal8w124.bmp", "pal8w124.png"},
    {"pal8topdown.bmp", "pal8.png"},
    {"pal8nonsquare.bmp", "pal8nonsquare-e.png"},  // 1:1, not stretched
    {"pal8v4.bmp", "pal8.png"},
    {"pal8v5.bmp", "pal8.png"},
    {"rgb16.bmp", "rgb16.png"},
    {"rgb16bfdef.bmp", "rgb16.png"},
    {"rgb16-565.bmp", "rgb16-565.png"},
    {"rgb16-565pal.bmp", "rgb16-565.png"},
    {"rgb24.bmp", "rgb24.png"},
    {"rgb24pal.bmp", "rgb24.png"},
    {"rgb32.bmp", "rgb24.png"},
    {"rgb32bfdef.bmp", "rgb24.png"},
    {"rgb32bf.bmp", "rgb24.png"},
};

TEST(BmpSuite, GoodFilesShowAsTheirReferences) {
  SKIP_WITHOUT_SHARED("bmpsuite");
  LiveCountsGuard counts;
  for (const Reference& r : kGood) {
    SCOPED_TRACE(r.bmp);
    Shown shown = Show(Suite("g/") + r.bmp);
    QImage reference(QString::fromStdString(Suite("html/") + r.png));
    ASSERT_FALSE(reference.isNull());
    reference = reference.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.width, reference.width());
    ASSERT_EQ(shown.height, reference.height());
    int wrong = 0;
    for (int y = 0; y < shown.height; ++y) {
      for (int x = 0; x < shown.width; ++x) {
        uint32_t got = shown.pixels[y * shown.width + x], want = reference.pixel(x, y);
        if (got != want && wrong++ < 3)
          ADD_FAILURE() << "at " << x << "," << y << std::hex << " got " << got << " want " << want;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}
#endif

TEST(BmpSuite, BadAndQuestionableFilesAreSafe) {
  SKIP_WITHOUT_SHARED("bmpsuite");
  LiveCountsGuard counts;
  int files = 0;
  for (const char* folder : {"b", "q", "g", "x"}) {
    for (const auto& entry : std::filesystem::directory_iterator(Suite(folder))) {
      SCOPED_TRACE(entry.path().string());
      Shown shown = Show(entry.path().string());
      if (shown.loaded && !shown.pixels.empty()) {
        EXPECT_GT(shown.width, 0);
        EXPECT_GT(shown.height, 0);
      }
      ++files;
    }
  }
  EXPECT_GT(files, 60);  // the suite is there
}

}  // namespace
