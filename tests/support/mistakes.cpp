// SPDX-License-Identifier: MIT
// The table of a new set builder's mistakes: the sets, and the words each
// program has for them.
#include "support/mistakes.h"

#include <algorithm>
#include <filesystem>

#include "support/fixtures.h"
#include "support/png_file.h"

namespace fixtures {

namespace {

const std::vector<Rgb> Colours = {{255, 255, 255}, {0, 0, 0}, {200, 30, 40}, {40, 60, 200}};

// A white picture of 40 x 20 with a black frame at (20,2)-(31,13) holding a
// red dot; `gap` takes the top-left corner's pixel from a second frame at
// (2,2)-(13,13) whose inside holds a blue 6 x 6 block.
std::string Sheet(bool gap) {
  std::vector<std::vector<uint8_t>> rows(20, std::vector<uint8_t>(40, 0));
  auto frame = [&](int left, int top, int right, int bottom) {
    for (int x = left; x <= right; ++x) rows[top][x] = rows[bottom][x] = 1;
    for (int y = top; y <= bottom; ++y) rows[y][left] = rows[y][right] = 1;
  };
  frame(20, 2, 31, 13);
  rows[7][25] = 2;
  if (gap) {
    frame(2, 2, 13, 13);
    rows[2][2] = 0;
    for (int y = 5; y <= 10; ++y)
      for (int x = 5; x <= 10; ++x) rows[y][x] = 3;
  }
  return MakeBmp8(rows, Colours);
}

// The same frame as a BMP of 24 bits per pixel, as most paint programs save.
std::string DeepBmp() {
  const int width = 40, height = 20, stride = width * 3;
  std::string bmp = "BM";
  auto le = [&](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp.push_back(static_cast<char>(value >> (8 * i)));
  };
  le(54 + stride * height, 4);
  le(0, 4);
  le(54, 4);
  le(40, 4);
  le(width, 4);
  le(height, 4);
  le(1, 2);
  le(24, 2);
  le(0, 4);
  le(stride * height, 4);
  le(2835, 4);
  le(2835, 4);
  le(0, 4);
  le(0, 4);
  for (int y = height - 1; y >= 0; --y)
    for (int x = 0; x < width; ++x) {
      const bool border = (y == 2 || y == 13) && x >= 20 && x <= 31;
      const bool side = (x == 20 || x == 31) && y >= 2 && y <= 13;
      const char c = border || side ? 0 : static_cast<char>(255);
      bmp.append(3, c);
    }
  return bmp;
}

std::string TruecolourPng() {
  std::vector<uint8_t> pixels(40 * 20, 0);
  for (int x = 20; x <= 31; ++x) pixels[2 * 40 + x] = pixels[13 * 40 + x] = 1;
  return MakePng(40, 20, pixels, Colours, {PngKind::Rgb, 8, false});
}

// A JPEG's first bytes and some more: what a photo saved as ".bmp" holds.
std::string Jpeg() {
  std::string jpeg = Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1});
  jpeg.append(400, '\x55');
  return jpeg;
}

}  // namespace

std::vector<Mistake> Mistakes(const std::string& set) {
  const std::string list = set + "/set.cpn";
  // pictrim-cut's lines: a box's first line, and its own about a file.
  auto box = [](const std::string& text) { return "Pictrim: " + text; };
  auto about = [&](const std::string& file, const std::string& text) {
    return "pictrim-cut: " + set + "/" + file + ": " + text;
  };
  const std::string sheet = Sheet(false);
  std::vector<Mistake> table;

  table.push_back({"ByteOrderMark",
                   {{"set.cpn", "\xEF\xBB\xBF# my set\n<pic.bmp\nbody\n"}, {"pic.bmp", sheet}},
                   "pic.bmp",
                   {"Kiss.Kcf", "body.Cel"},
                   0,
                   {{}, {}},
                   {{}, {}}});

  table.push_back(
      {"CutShortBmp",
       {{"set.cpn", "<pic.bmp\nbody\n"}, {"pic.bmp", sheet.substr(0, sheet.size() / 2)}},
       "Pictrim",
       {},
       1,
       {{"絵が開けません: pic.bmp\nヘッダの示すサイズより短いファイルです"},
        {about("pic.bmp", "セルにできる絵ではありません: ヘッダの示すサイズより短いファイルです")}},
       {{"Cannot open the picture: pic.bmp\nit is shorter than its header says"},
        {about("pic.bmp", "not a picture that can be cut: it is shorter than its header says")}}});

  table.push_back(
      {"JpegNamedBmp",
       {{"set.cpn", "<pic.bmp\nbody\n"}, {"pic.bmp", Jpeg()}},
       "Pictrim",
       {},
       1,
       {{"絵が開けません: pic.bmp\nJPEG の絵です: 256 色以下の BMP か PNG で保存して下さい"},
        {about("pic.bmp",
               "セルにできる絵ではありません: JPEG の絵です: 256 色以下の BMP か PNG "
               "で保存して下さい")}},
       {{"Cannot open the picture: pic.bmp\na JPEG picture: save it as a BMP or PNG of at most 256 "
         "colours"},
        {about("pic.bmp",
               "not a picture that can be cut: a JPEG picture: save it as a BMP or PNG of at most "
               "256 colours")}}});

  table.push_back(
      {"TruecolourPng",
       {{"set.cpn", "<pic.png\nbody\n"}, {"pic.png", TruecolourPng()}},
       "Pictrim",
       {},
       1,
       {{"絵が開けません: pic.png\n256 色以下ではなく、フルカラーの PNG です"},
        {about("pic.png",
               "セルにできる絵ではありません: 256 色以下ではなく、フルカラーの PNG です")}},
       {{"Cannot open the picture: pic.png\nit is a truecolour PNG, not one of at most "
         "256 colours"},
        {about("pic.png",
               "not a picture that can be cut: it is a truecolour PNG, not one of at most 256 "
               "colours")}}});

  table.push_back(
      {"DeepBmp",
       {{"set.cpn", "<pic.bmp\nbody\n"}, {"pic.bmp", DeepBmp()}},
       "pic.bmp",
       {},
       1,
       {{"絵の大きさか色の表が無効です\n1 ピクセル 24 ビットの BMP です: 256 "
         "色以下で保存して下さい"},
        {box("絵の大きさか色の表が無効です"),
         about("pic.bmp", "1 ピクセル 24 ビットの BMP です: 256 色以下で保存して下さい"),
         about("set.cpn", "セルは 1 個も作れませんでした (上のメッセージを見て下さい)")}},
       {{"The picture's size or colour table cannot be used\na BMP of 24 bits per pixel: save it "
         "with at most 256 colours"},
        {box("The picture's size or colour table cannot be used"),
         about("pic.bmp", "a BMP of 24 bits per pixel: save it with at most 256 colours"),
         about("set.cpn", "no cel was made (see the messages above)")}}});

  {
    std::vector<std::vector<uint8_t>> rows(601, std::vector<uint8_t>(10, 0));
    table.push_back(
        {"TooTall",
         {{"set.cpn", "<pic.bmp\nbody\n"}, {"pic.bmp", MakeBmp8(rows, Colours)}},
         "pic.bmp",
         {},
         1,
         {{"絵の縦か色の数が多過ぎます\n絵は縦 601 行、4 色です (セルにできるのは縦 "
           "600 行、256 色まで)"},
          {box("絵の縦か色の数が多過ぎます"),
           about("pic.bmp", "絵は縦 601 行、4 色です (セルにできるのは縦 600 行、256 色まで)"),
           about("set.cpn", "セルは 1 個も作れませんでした (上のメッセージを見て下さい)")}},
         {{"The picture is too tall or has too many colours\nthe picture has 601 rows "
           "and 4 colours (cels are cut from at most 600 rows and 256 colours)"},
          {box("The picture is too tall or has too many colours"),
           about("pic.bmp",
                 "the picture has 601 rows and 4 colours (cels are cut from at most 600 rows and "
                 "256 colours)"),
           about("set.cpn", "no cel was made (see the messages above)")}}});
  }

  {
    // The frame's broken border lines are spots; the block inside it
    // becomes a frame of its own and takes a name meant for another.
    // The window's boxes, or (`cutter`) pictrim-cut's lines: each box's first
    // line, then its own about the picture.
    auto lines = [&](const char* tooSmall, auto gapLine, bool cutter = false) {
      std::vector<std::string> said;
      for (const char* where : {"3,2|11|1", "2,3|1|11", "13,3|1|11", "3,13|10|1"}) {
        const std::string w = where;
        const size_t a = w.find('|'), b = w.rfind('|');
        const std::string line =
            gapLine(w.substr(0, a), w.substr(a + 1, b - a - 1), w.substr(b + 1));
        if (cutter) {
          said.push_back(box(tooSmall));
          said.push_back(about("pic.bmp", line));
        } else {
          said.push_back(std::string(tooSmall) + "\n" + line);
        }
      }
      return said;
    };
    auto japanese = [](const std::string& at, const std::string& w, const std::string& h) {
      return at + " (左上の角の列,行) の線は " + w + " × " + h +
             " ピクセルで、枠には細過ぎます: 枠の線が途切れているので、後の枠の名前が"
             "ずれているかもしれません";
    };
    auto english = [](const std::string& at, const std::string& w, const std::string& h) {
      return "the line at " + at + " (its top-left corner, column,row) is " + w + " by " + h +
             " pixels, too thin for a frame: a frame's border has a gap there, and the frames "
             "after it may have taken the wrong names";
    };
    table.push_back(
        {"FrameWithAGap",
         {{"set.cpn", "<pic.bmp\nbody\nhat\n"}, {"pic.bmp", Sheet(true)}},
         "pic.bmp",
         {"Kiss.Kcf", "body.Cel", "hat.Cel"},
         1,
         {lines("セルが小さ過ぎます", japanese), lines("セルが小さ過ぎます", japanese, true)},
         {lines("The cel is too small", english), lines("The cel is too small", english, true)}});
  }

  table.push_back(
      {"FolderAtTheCelsName",
       {{"set.cpn", "<pic.bmp\nbody\n"}, {"pic.bmp", sheet}, {"body.Cel/", ""}},
       "pic.bmp",
       {"Kiss.Kcf"},
       1,
       {{"ファイルの body.Cel が書き込めません\n書き込めませんでした (Is a directory)"},
        {box("ファイルの body.Cel が書き込めません"),
         about("body.Cel", "書き込めませんでした (Is a directory)"),
         about("set.cpn", "書き込めなかったファイルが 1 個あります (上のメッセージを見て下さい)")}},
       {{"Cannot write the file body.Cel\nnot written (Is a directory)"},
        {box("Cannot write the file body.Cel"), about("body.Cel", "not written (Is a directory)"),
         about("set.cpn", "1 file of the list was not written (see the messages above)")}}});

  table.push_back(
      {"MistypedPictureLine",
       {{"set.cpn", "<dol.bmp\nbody\n"}, {"set.bmp", sheet}},
       list.substr(0, list.size() - 4) + ".BMP",  // the candidate, as the lookup names it
       {"Kiss.Kcf", "body.Cel"},
       0,
       {{"CPN ファイルで指定された DIB ファイルが無効です\n" + list + " (<dol.bmp)"},
        {box("CPN ファイルで指定された DIB ファイルが無効です"),
         about("set.cpn", "指定の絵 " + set + "/dol.bmp は読み込み用に開けないので、代わりに " +
                              set + "/set.bmp をセルにしました")}},
       {{"The picture the CPN file names cannot be used\n" + list + " (<dol.bmp)"},
        {box("The picture the CPN file names cannot be used"),
         about("set.cpn", "the picture the list names, " + set +
                              "/dol.bmp, cannot be opened for reading: " + set +
                              "/set.bmp was cut instead")}}});

  table.push_back(
      {"NoPicture",
       {{"set.cpn", "body\n"}},
       "Pictrim",
       {},
       1,
       {{"CPN ファイルに対応する DIB ファイルがありません\n" + list},
        {box("CPN ファイルに対応する DIB ファイルがありません"),
         about("set.cpn", "絵がありません: " + set + "/set.DIB も " + set + "/set.BMP も " + set +
                              "/set.PNG も読み込み用に開けません")}},
       {{"There is no picture for the CPN file\n" + list},
        {box("There is no picture for the CPN file"),
         about("set.cpn", "no picture: " + set + "/set.DIB, " + set + "/set.BMP and " + set +
                              "/set.PNG cannot be opened for reading")}}});
  return table;
}

void MakeMistake(const Mistake& mistake, const std::string& set) {
  for (const auto& [name, bytes] : mistake.files) {
    if (!name.empty() && name.back() == '/') {
      std::filesystem::create_directories(set + "/" + name);
    } else {
      WriteFile(set + "/" + name, bytes);
    }
  }
}

std::vector<std::string> MadeBeside(const Mistake& mistake, const std::string& set) {
  std::vector<std::string> made;
  for (const auto& entry : std::filesystem::directory_iterator(set)) {
    const std::string name = entry.path().filename().string();
    if (mistake.files.count(name) == 0 && mistake.files.count(name + "/") == 0)
      made.push_back(name);
  }
  std::sort(made.begin(), made.end());
  return made;
}

}  // namespace fixtures
