// The program's texts, stored once in UTF-8 beside their ids and converted
// to CP932 on first use. The message texts are the program's own words and
// stay as they are.
#include "resources/texts.h"

#include <cstddef>
#include <string>

#include "platform/encoding.h"

namespace {

constexpr TextEntry JapaneseTexts[] = {
    {TEXT_MENU_FILE, "ファイル"},
    {TEXT_MENU_RESIZE, "サイズ再調整"},
    {TEXT_MENU_MAKE_CELS, "Cel を作る"},
    {TEXT_MENU_SETTINGS, "各種設定"},
    {TEXT_IDLE_TITLE, "Pictrim"},
    {TEXT_IDLE_MAKER, "KiSS paper-doll cel cutter"},
    {TEXT_IDLE_AUTHOR, "Pictrim project"},
    {TEXT_OPEN_PICTURE_TITLE, "ファイルを指定して下さい"},
    {TEXT_SETTINGS_CAPTION, "設定"},
    {TEXT_SETTINGS_SEARCH, "ファイル検索"},
    {TEXT_SETTINGS_ERASE_FRAME, "枠を消す"},
    {TEXT_SETTINGS_WRITE_NAME, "Ｃｅｌの名前を書く"},
    {TEXT_SETTINGS_ADD_EXTN, "Cel 名の拡張子も書く"},
    {TEXT_SETTINGS_OFFSET_USE, "オフセット指定を使う"},
    {TEXT_SETTINGS_DROP_MAKE, "CPN ドロップ時にセルを作る"},
    {TEXT_SETTINGS_DROP_DIALOG, "ドロップによるセル作成時確認"},
    {TEXT_SETTINGS_SAVE, "保存終了"},
    {TEXT_SETTINGS_SET, "設定終了"},
    {TEXT_SETTINGS_CANCEL, "取り消し"},
    {TEXT_SETTINGS_LABEL, "Ｃｅｌの名前の指定ファイル"},
    {TEXT_SETTINGS_SEARCH_TITLE, "ディレクトリを指定して「キャンセル」ボタンを押して下さい"},
    {TEXT_SETTINGS_NOT_SAVED, "設定ファイルが書き込めません"},
    {TEXT_DROP_PICTURE_INVALID, "CPN ファイルで指定された DIB ファイルが無効です"},
    {TEXT_DROP_NO_PICTURE, "CPN ファイルに対応する DIB ファイルがありません"},
    {TEXT_DROP_ASK_MAKE, "表示されているファイルをセルにしますか？"},
    {TEXT_DROP_PAUSE, "確認したら「OK」ボタンを押して下さい"},
    {TEXT_CEL_NOT_WRITTEN, "ファイルの %s が書き込めません"},
    {TEXT_CEL_TOO_SMALL, "セルが小さ過ぎます"},
    {TEXT_PALETTE_NOT_WRITTEN, "パレットファイルが開けません"},
    {TEXT_PICTURE_TOO_LARGE, "絵の縦か色の数が多過ぎます"},
    {TEXT_NO_MEMORY, "メモリが不足しています"},
    {TEXT_LIST_INVALID, "セルの名前が書かれたファイルが無効です"},
    {TEXT_TOO_MANY_COLORS, "パレットが多過ぎます"},
    {TEXT_PICTURE_UNUSABLE, "絵の大きさか色の表が無効です"},
    {TEXT_NAME_TOO_LONG, "名前が長過ぎます: %s"},
    {TEXT_OUTSIDE_FOLDER, "フォルダの外には書き込めません: %s"},
    {TEXT_NAME_INVALID, "この名前には使えない文字があります: %s"},
};

// A language's table holds every id once, in the order of TextId, so that
// an id finds its text by position and no entry can stand for another.
template <size_t Count>
constexpr bool EveryIdInOrder(const TextEntry (&table)[Count]) {
  if (Count != TEXT_COUNT) return false;
  for (size_t i = 0; i < Count; ++i)
    if (table[i].id != static_cast<TextId>(i)) return false;
  return true;
}
static_assert(EveryIdInOrder(JapaneseTexts), "a text is missing or out of its id's place");

// The table the program shows its texts from.
const TextEntry* const ShownTexts = JapaneseTexts;

}  // namespace

const char* JText(TextId id) {
  static std::string converted[TEXT_COUNT];
  static bool ready[TEXT_COUNT];
  if (!ready[id]) {
    // Every stored text converts; should one not, it is shown as stored.
    const char* utf8 = ShownTexts[id].utf8;
    std::string text;
    if (!Utf8ToCp932(utf8, text)) text = std::string(utf8);
    converted[id].swap(text);
    ready[id] = true;
  }
  return converted[id].c_str();
}
