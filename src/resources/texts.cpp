// The program's texts, stored once in UTF-8 and converted to CP932 on first
// use. The message texts are the program's own words and stay as they are.
#include "resources/texts.h"

#include <string>

#include "platform/encoding.h"

namespace {

const char* const Utf8Texts[TEXT_COUNT] = {
    "ファイル",
    "サイズ再調整",
    "Cel を作る",
    "各種設定",
    "Pictrim",
    "KiSS paper-doll cel cutter",
    "Pictrim project",
    "ファイルを指定して下さい",
    "設定",
    "ファイル検索",
    "枠を消す",
    "Ｃｅｌの名前を書く",
    "Cel 名の拡張子も書く",
    "オフセット指定を使う",
    "CPN ドロップ時にセルを作る",
    "ドロップによるセル作成時確認",
    "保存終了",
    "設定終了",
    "取り消し",
    "Ｃｅｌの名前の指定ファイル",
    "ディレクトリを指定して「キャンセル」ボタンを押して下さい",
    "設定ファイルが書き込めません",
    "CPN ファイルで指定された DIB ファイルが無効です",
    "CPN ファイルに対応する DIB ファイルがありません",
    "表示されているファイルをセルにしますか？",
    "確認したら「OK」ボタンを押して下さい",
    "ファイルの %s が書き込めません",
    "セルが小さ過ぎます",
    "パレットファイルが開けません",
    "絵の縦か色の数が多過ぎます",
    "メモリが不足しています",
    "セルの名前が書かれたファイルが無効です",
    "パレットが多過ぎます",
    "絵の大きさか色の表が無効です",
    "名前が長過ぎます: %s",
};

}  // namespace

const char* JTextUtf8(TextId id) { return Utf8Texts[id]; }

const char* JText(TextId id) {
  static std::string converted[TEXT_COUNT];
  static bool ready[TEXT_COUNT];
  if (!ready[id]) {
    // Every stored text converts; should one not, it is shown as stored.
    std::string text;
    if (!Utf8ToCp932(Utf8Texts[id], text)) text = std::string(Utf8Texts[id]);
    converted[id].swap(text);
    ready[id] = true;
  }
  return converted[id].c_str();
}
