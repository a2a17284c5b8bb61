// SPDX-License-Identifier: MIT
// The program's texts, stored once per language in UTF-8 beside their ids
// and converted to CP932 on first use. The Japanese texts are the program's
// own words and stay as they are; the English ones say the same to a set
// builder who reads English. A text added here gets one line in each table.
#include "resources/texts.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "platform/encoding.h"

namespace {

// Gives out the program's messages by id, in the language that InterfaceLanguage reports, in one
// of two encodings. Said and SaidIn read the tables directly and return UTF-8, while Text, and
// through it Shown and MakeFilterList, goes through a cache of converted CP932 strings. Messages
// with values share one helper that puts them in place of "%s" by position. An id doubles as an
// index into its language's table, which the compiler checks for both tables. The cache is the one
// state kept here: a slot is filled on first request and then stays as it is.
constexpr TextEntry JapaneseTexts[] = {
    {TEXT_MENU_FILE, "ファイル"},
    {TEXT_MENU_RESIZE, "サイズ再調整"},
    {TEXT_MENU_MAKE_CELS, "Cel を作る"},
    {TEXT_MENU_SETTINGS, "各種設定"},
    {TEXT_IDLE_TITLE, "Pictrim"},
    {TEXT_IDLE_MAKER, "KiSS 着せ替え人形のセル切り出しツール"},
    {TEXT_IDLE_AUTHOR, "Pictrim プロジェクト"},
    {TEXT_OPEN_PICTURE_TITLE, "ファイルを指定して下さい"},
    {TEXT_PICTURE_NOT_OPENED, "絵が開けません: %s"},
    {TEXT_FILTER_PICTURES, "DIB & BMP(*.DIB *.BMP)"},
    {TEXT_FILTER_DIB, "DIB(*.DIB)"},
    {TEXT_FILTER_BMP, "BMP(*.BMP)"},
    {TEXT_FILTER_PNG, "PNG(*.PNG)"},
    {TEXT_FILTER_ALL, "All Files(*.*)"},
    {TEXT_FILTER_LISTS, "CPN (*.CPN)"},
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
    {TEXT_SETTINGS_NO_PATH, "設定ファイルのパスが長過ぎます (XDG_CONFIG_HOME)"},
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
    {TEXT_CUT_NO_WINDOW, "メインウィンドウが作れません"},
    {TEXT_CUT_PATH_NOT_CP932, "このパスはプログラムの文字コード (CP932) で書けません"},
    {TEXT_CUT_PATH_TOO_LONG, "パスが %s バイトを超えています"},
    {TEXT_CUT_NOT_SHOWN, "絵を表示するメモリが足りないのでセルにできません"},
    {TEXT_CUT_NOT_ALL_MADE, "作れなかったセルがあります (上のメッセージを見て下さい)"},
    {TEXT_CUT_NO_PREVIEW, "保存する絵が表示されていません"},
    {TEXT_CUT_NOT_WRITTEN, "書き込めません"},
    {TEXT_CUT_NO_PICTURE, "絵がありません: %s も %s も %s も読み込み用に開けません"},
    {TEXT_CUT_NO_NAMED_PICTURE,
     "絵がありません: 指定の %s も %s も %s も %s も読み込み用に開けません"},
    {TEXT_CUT_PICTURE_INSTEAD,
     "指定の絵 %s は読み込み用に開けないので、代わりに %s をセルにしました"},
    {TEXT_CUT_NOT_A_PICTURE, "セルにできる絵ではありません: %s"},
    {TEXT_CUT_CANNOT_OPEN, "開けません"},
    {TEXT_CUT_SHORT_HEADER, "ファイルヘッダが短過ぎます"},
    {TEXT_CUT_BELOW_58, "ヘッダの示すサイズが 58 バイト未満です"},
    {TEXT_CUT_NO_ROOM, "読み込むメモリが足りません"},
    {TEXT_CUT_SHORTER, "ヘッダの示すサイズより短いファイルです"},
    {TEXT_CUT_NO_PALETTE, "色の表からパレットが作れません"},
    {TEXT_CUT_UNREADABLE, "読めません"},
    {TEXT_CUT_PNG_TRUECOLOUR, "256 色以下ではなく、フルカラーの PNG です"},
    {TEXT_CUT_PNG_GREY_ALPHA, "アルファチャンネル付きのグレースケールの PNG です"},
    {TEXT_CUT_PNG_GREY_16, "グレーが 16 ビットで、256 色を超えています"},
    {TEXT_CUT_PNG_TOO_TALL, "縦が 600 ピクセルを超えています"},
    {TEXT_CUT_PNG_TOO_WIDE, "横が 32767 ピクセルを超えています"},
    {TEXT_CUT_PNG_ENDS_EARLY, "PNG が壊れています: ファイルが途中で終わっています"},
    {TEXT_CUT_PNG_DAMAGED, "PNG が壊れています: %s"},
    {TEXT_CUT_PNG_UNDECODED, "PNG を展開できません"},
    {TEXT_CUT_PNG_NO_ROOM, "PNG を展開するメモリが足りません"},
    {TEXT_CUT_PNG_NO_ROOM_FOR_BITMAP, "展開した PNG を置くメモリが足りません"},
    {TEXT_CUT_DRAWS_NOTHING, "この形式の絵は何も描けないので、切り出す枠がありません"},
    {TEXT_CUT_OTHER_KIND, "%s の絵です: 256 色以下の BMP か PNG で保存して下さい"},
    {TEXT_CUT_DEEP_BMP, "1 ピクセル %s ビットの BMP です: 256 色以下で保存して下さい"},
    {TEXT_CUT_NO_SIZE, "絵の大きさが %s × %s ピクセルです"},
    {TEXT_CUT_EMPTY_NAME, "名前が空なのでファイルが分かりません"},
    {TEXT_CUT_NO_CURRENT_FOLDER, "カレントフォルダが見つからないので相対パスは使えません (%s)"},
    {TEXT_CUT_FILE_NOT_WRITTEN,
     "書き込めなかったファイルが 1 個あります (上のメッセージを見て下さい)"},
    {TEXT_CUT_FILES_NOT_WRITTEN,
     "書き込めなかったファイルが %s 個あります (上のメッセージを見て下さい)"},
    {TEXT_CUT_NAMES_LEFT_OUT,
     "CP932 で書けない名前は使いませんでした (上のメッセージを見て下さい)"},
    {TEXT_CUT_LIST_UNREADABLE, "セルの名前が書かれたファイルが読めません (%s)"},
    {TEXT_CUT_LIST_NOT_TEXT, "セルの名前が書かれたファイルがテキストファイルではありません"},
    {TEXT_CUT_PICTURE_LIMITS, "絵は縦 %s 行、%s 色です (セルにできるのは縦 %s 行、%s 色まで)"},
    {TEXT_CUT_SPOT_TOO_SMALL,
     "%s,%s (左上の角の列,行) のものは %s × %s ピクセルで、枠には小さ過ぎます "
     "(枠は %s × %s ピクセル以上)"},
    {TEXT_CUT_FRAME_GAP,
     "%s,%s (左上の角の列,行) の線は %s × %s ピクセルで、枠には細過ぎます: "
     "枠の線が途切れているので、後の枠の名前がずれているかもしれません"},
    {TEXT_CUT_NO_CEL_MADE, "セルは 1 個も作れませんでした (上のメッセージを見て下さい)"},
    {TEXT_CUT_FILE_REASON, "書き込めませんでした (%s)"},
    {TEXT_CUT_NAMES_UNUSED, "絵の枠が足りないので、名前が %s 個残りました: %s"},
    {TEXT_CUT_NO_SETTINGS_PATH,
     "設定ファイルのパスが長過ぎるので (XDG_CONFIG_HOME)、設定は既定のものを使います"},
    {TEXT_CUT_CNF_NAME_LEFT_OUT,
     "CNF ファイルに書けない名前なので省きました "
     "(空白と「;」は使えず、行の長さにも限りがあります)"},
    {TEXT_CUT_CNF_OF_CNF_LIST,
     "CNF ファイルは作りませんでした: 拡張子が .cnf のリストは自分の CNF "
     "ファイルで上書きされてしまいます"},
    {TEXT_CUT_CNF_NO_PALETTE, "書き込みませんでした: パレットファイルが書き込まれていません"},
    {TEXT_CUT_CNF_NAME_TAKEN,
     "書き込みませんでした: 同じ名前のセルかパレットファイルを書き込みました"},
    {TEXT_CUT_CNF_PALETTE_NAME,
     "書き込みませんでした: パレットファイルの名前が CNF ファイルに書けません"},
    {TEXT_CUT_CNF_FOLDER, "書き込みませんでした: 同じ名前のフォルダがあります"},
    {TEXT_CUT_CNF_UNREADABLE,
     "置き換えませんでした: 読めないので pictrim-cut が書いたものか分かりません"},
    {TEXT_CUT_CNF_EDITED,
     "置き換えませんでした: 1 行目が pictrim-cut "
     "の書いたものではないので、手を加えてあるかもしれません "
     "(書き直させるには、このファイルを消すか、その行を元に戻して下さい)"},
    {TEXT_OPTION_UNKNOWN, "知らないオプションです: %s"},
    {TEXT_OPTION_NEEDS_VALUE, "値が要ります: %s"},
    {TEXT_OPTION_TAKES_NO_VALUE, "値は取りません: %s"},
    {TEXT_SCRIPT_NO_SCRIPT, "スクリプトが指定されていません"},
    {TEXT_SCRIPT_TWO_SCRIPTS, "スクリプトは一つだけ指定して下さい"},
    {TEXT_CUT_PROFILE_NOT_NUMBER, "--profile %s: N は数でなければなりません"},
    {TEXT_CUT_SET_KEY, "--set %s: KEY は %s のどれかです"},
    {TEXT_CUT_SET_VALUE, "--set %s: VALUE は整数でなければなりません"},
    {TEXT_CUT_LIST_ENCODING, "--list-encoding %s: ENC は cp932 か utf-8 です"},
    {TEXT_CUT_NO_LIST, "セルの名前のファイルが指定されていません"},
    {TEXT_CUT_LAYOUT_PREVIEW, "--layout と --preview は一緒には使えません"},
    {TEXT_CUT_LAYOUT_UNREADABLE, "レイアウトが読み込めません (%s)"},
    {TEXT_CUT_LAYOUT_TOO_LARGE, "レイアウトが %s を超えて大き過ぎます"},
    {TEXT_CUT_LAYOUT_NOT_JSON_AT, "レイアウトが JSON ではありません (%s バイト目から)"},
    {TEXT_CUT_LAYOUT_NOT_JSON, "レイアウトが JSON ではありません (大き過ぎる数があります)"},
    {TEXT_CUT_LAYOUT_FIELD, "レイアウトの %s が無いか、間違っています"},
    {TEXT_CUT_LAYOUT_OTHER_SHEET,
     "このレイアウトは %s のもので、このリストの絵のものではありません"},
    {TEXT_CUT_LAYOUT_FEW_COLOURS,
     "絵の色は %s 色しかなく、レイアウトのパレットファイルには %s 色要ります"},
    {TEXT_CUT_LAYOUT_NOT_INDEXED,
     "レイアウトで切るには、絵は 1 画素 8 ビットのパレットの絵でなければなりません"},
    {TEXT_CUT_LAYOUT_EIGHT_BITS, "15 を超える色の番号を使うので、1 画素 8 ビットで書き込みました"},
    {TEXT_PAGE_FILE_MISSING, "セットのフォルダにないので、ページから省きました"},
    {TEXT_PAGE_FILE_OUTSIDE, "セットのフォルダの外を指しているので、ページから省きました"},
    {TEXT_PAGE_CEL_DAMAGED, "KiSS のセルではないか壊れているので、ページから省きました"},
    {TEXT_PAGE_PALETTE_DAMAGED,
     "KiSS のパレットではないか壊れているので、これを使うセルを省きました"},
    {TEXT_PAGE_CEL_NO_PALETTE, "パレットファイルが開けないので、ページから省きました"},
    {TEXT_PAGE_FILE_NOT_REGULAR, "普通のファイルではないので、ページから省きました"},
    {TEXT_PAGE_FILE_TOO_LARGE, "%s を超えて大き過ぎるので、ページから省きました"},
    {TEXT_PAGE_FILE_UNREADABLE, "読み込めないので、ページから省きました: %s"},
    {TEXT_PAGE_CEL_KIND,
     "このページでは読まない %s ビットの KiSS セルなので、ページから省きました"},
    {TEXT_PAGE_UNREADABLE, "読み込めません (%s): ページは書き込みませんでした"},
    {TEXT_PAGE_TOO_LARGE, "%s を超えて大き過ぎます: ページは書き込みませんでした"},
    {TEXT_PAGE_NOT_REGULAR, "普通のファイルではありません: ページは書き込みませんでした"},
    {TEXT_PAGE_SET_TOO_LARGE,
     "セットのファイルが合わせて %s を超えます: ページは書き込みませんでした"},
    {TEXT_PAGE_NO_MEMORY, "メモリが足りません: ページは書き込みませんでした"},
    {TEXT_PAGE_NOT_CONFIGURATION,
     "KiSS の CNF ファイルではありません: ページは書き込みませんでした"},
    {TEXT_PAGE_NO_PALETTE, "開けるパレットファイルがありません: ページは書き込みませんでした"},
    {TEXT_PAGE_NOT_WRITTEN, "ページを書き込めませんでした (%s)"},
    {TEXT_PAGE_WRITE_OUTSIDE, "セットのフォルダの外を指しているので、ページは書き込みませんでした"},
    {TEXT_PAGE_OVER_OTHER, "普通のファイルではないので、ページで置き換えませんでした"},
    {TEXT_PAGE_OVER_SET, "セットのファイルなので、ページで置き換えませんでした"},
    {TEXT_PAGE_OVER_RUN, "この切り出しのリストかファイルなので、ページで置き換えませんでした"},
    {TEXT_PAGE_NO_CNF, "CNF ファイルがないので、ページは書き込みませんでした"},
    {TEXT_PAGE_ARCHIVE_UNREADABLE,
     "LHA か ZIP のアーカイブとして読めません (%s): ページは書き込みませんでした"},
    {TEXT_PAGE_ARCHIVE_MEMBER_UNREADABLE,
     "アーカイブから取り出せません (%s): ページは書き込みませんでした"},
    {TEXT_PAGE_ARCHIVE_MEMBER_OUTSIDE,
     "アーカイブの外を指す名前なので、アーカイブを読みませんでした: ページは書き込みませんでした"},
    {TEXT_PAGE_ARCHIVE_MEMBER_LINK,
     "リンクか特殊なファイルなので、アーカイブを読みませんでした: ページは書き込みませんでした"},
    {TEXT_PAGE_ARCHIVE_NO_CONFIGURATION, "CNF ファイルがありません: ページは書き込みませんでした"},
    {TEXT_PAGE_ARCHIVE_CONFIGURATIONS,
     "CNF ファイルが複数あり (%s)、アーカイブと同じ名前のものはありません: --member "
     "で一つ選んでください"},
    {TEXT_PAGE_ARCHIVE_NO_MEMBER, "アーカイブにありません: ページは書き込みませんでした"},
    {TEXT_PAGE_NO_SET, "CNF ファイルが指定されていません"},
    {TEXT_PAGE_TWO_SETS, "CNF ファイルは一つだけ指定してください"},
    {TEXT_PAGE_MEMBER_NOT_ARCHIVE,
     "--member は LHA か ZIP のアーカイブの中の CNF ファイルを選びます"},
    {TEXT_PAGE_FKISS_UNKNOWN, "FKiSS の命令ではありません (命令は小文字で書きます)"},
    {TEXT_PAGE_FKISS_NOT_RUN, "このページでは動かない命令です"},
    {TEXT_PAGE_FKISS_SHELL, "shell() は決して動かしません"},
    {TEXT_PAGE_FKISS_ARGUMENTS, "引数の数か種類が違います"},
    {TEXT_PAGE_FKISS_VARIABLE, "数のところに変数があります (FKiSS 3 の変数は動きません)"},
    {TEXT_PAGE_FKISS_NO_CEL, "どのセル行にもないセルの名前です"},
    {TEXT_PAGE_FKISS_NO_OBJECT, "どのセル行にもないオブジェクトです"},
    {TEXT_PAGE_FKISS_NO_ALARM, "alarm() のないアラームを設定しています"},
    {TEXT_PAGE_FKISS_OUTSIDE_EVENT, "イベントより前のアクションです"},
    {TEXT_PAGE_FKISS_EVENT_NOT_RUN, "このページでは起こらないイベントです"},
    {TEXT_PAGE_FKISS_BEFORE_HANDLER, ";@EventHandler より前の行なので、読みません"},
    {TEXT_PAGE_FKISS_TIMER_RAISED, "%s ms より短いので、%s ms で動かします"},
    {TEXT_PAGE_FKISS_TOO_MANY_PAIRS, "このセルの名前の行が多過ぎるので、調べません"},
    {TEXT_PAGE_FKISS_SYNTAX, "命令として読めません"},
    {TEXT_PAGE_FKISS_WITH_ACTIONS, "%s。その下のアクションも動きません"},
    {TEXT_PAGE_FKISS_NOTE, "このページで動かない FKiSS:"},
    {TEXT_PAGE_FKISS_LINE, "%s 行目: %s: %s"},
    {TEXT_PAGE_FKISS_CUT_ACTIONS,
     "%s 行目: 一つのイベントのアクションが %s を超えたので、止めました"},
    {TEXT_PAGE_FKISS_CUT_DEPTH, "%s 行目: %s 段より深く起こったイベントは動かしませんでした"},
    {TEXT_PAGE_FKISS_CUT_BEHIND,
     "タイマーが遅れたので、ページが応えられるようにセットの時計を遅らせました"},
    {TEXT_PAGE_SETS, "セット"},
    {TEXT_PAGE_RESET, "元に戻す"},
    {TEXT_PAGE_FIT, "画面に合わせる"},
    {TEXT_PAGE_SAVE, "保存"},
    {TEXT_PAGE_SET_BUTTON, "セット %s"},
    {TEXT_PAGE_HINT,
     "Tab で動かせる物を選び、矢印キーで動かします (Shift で 10 ピクセルずつ)。Enter か"
     "スペースで押します。"},
    {TEXT_PAGE_CHOSEN, "%s を選びました (%s, %s)"},
    {TEXT_PAGE_PICKED, "%s を持ち上げました"},
    {TEXT_PAGE_PUT, "%s を %s, %s に置きました"},
    {TEXT_PAGE_FIXED, "%s は留めてあります (あと %s 回)"},
    {TEXT_PAGE_KEPT, "このブラウザに残っていた着せ替えを表示しています"},
    {TEXT_PAGE_CLEARED, "設定のとおりに戻し、残っていた着せ替えを消しました"},
    {TEXT_SHEET_FILE_MISSING, "セットのフォルダにないので、シートから省きました"},
    {TEXT_SHEET_FILE_OUTSIDE, "セットのフォルダの外を指しているので、シートから省きました"},
    {TEXT_SHEET_CEL_DAMAGED, "KiSS のセルではないか壊れているので、シートから省きました"},
    {TEXT_SHEET_PALETTE_DAMAGED,
     "KiSS のパレットではないか壊れているので、これを使うセルを省きました"},
    {TEXT_SHEET_CEL_NO_PALETTE, "パレットファイルが開けないので、シートから省きました"},
    {TEXT_SHEET_FILE_NOT_REGULAR, "普通のファイルではないので、シートから省きました"},
    {TEXT_SHEET_FILE_TOO_LARGE, "%s を超えて大き過ぎるので、シートから省きました"},
    {TEXT_SHEET_FILE_UNREADABLE, "読み込めないので、シートから省きました: %s"},
    {TEXT_SHEET_CEL_KIND, "シートには置かない %s ビットの KiSS セルなので、シートから省きました"},
    {TEXT_SHEET_UNREADABLE, "読み込めません (%s): シートは書き込みませんでした"},
    {TEXT_SHEET_TOO_LARGE, "%s を超えて大き過ぎます: シートは書き込みませんでした"},
    {TEXT_SHEET_NOT_REGULAR, "普通のファイルではありません: シートは書き込みませんでした"},
    {TEXT_SHEET_SET_TOO_LARGE,
     "セットのファイルが合わせて %s を超えます: シートは書き込みませんでした"},
    {TEXT_SHEET_NO_MEMORY, "メモリが足りません: シートは書き込みませんでした"},
    {TEXT_SHEET_NOT_CONFIGURATION,
     "KiSS の CNF ファイルではありません: シートは書き込みませんでした"},
    {TEXT_SHEET_NO_PALETTE, "開けるパレットファイルがありません: シートは書き込みませんでした"},
    {TEXT_SHEET_CEL_COLOURS, "32 ビットのセルはパレットの番号を持たないので、シートから省きました"},
    {TEXT_SHEET_NAME_NOT_LISTABLE,
     "セルの名前のリストに書けない名前なので、これを使うセルを省きました"},
    {TEXT_SHEET_TAIL_NOT_KEPT,
     "終わりの後ろに %s "
     "を超えるバイトがあり、レイアウトには残さないので、切り直しても元と同じにはなりません"},
    {TEXT_SHEET_NO_CEL, "シートに置けるセルがありません: シートは書き込みませんでした"},
    {TEXT_SHEET_FOLDER_NOT_MADE, "フォルダを作れません (%s): シートは書き込みませんでした"},
    {TEXT_SHEET_NOT_WRITTEN, "書き込めませんでした"},
    {TEXT_SHEET_OVER_SET, "セットのファイルなので、置き換えませんでした"},
    {TEXT_SHEET_NO_SET, "CNF ファイルが指定されていません"},
    {TEXT_SHEET_TWO_SETS, "CNF ファイルは一つだけ指定してください"},
};

// The settings dialog's English fits its template as the Japanese does:
// the buttons' words are short, the check boxes' take the free space to
// their right.
constexpr TextEntry EnglishTexts[] = {
    {TEXT_MENU_FILE, "&File"},
    {TEXT_MENU_RESIZE, "Fit &window"},
    {TEXT_MENU_MAKE_CELS, "&Make cels"},
    {TEXT_MENU_SETTINGS, "&Settings"},
    {TEXT_IDLE_TITLE, "Pictrim"},
    {TEXT_IDLE_MAKER, "KiSS paper-doll cel cutter"},
    {TEXT_IDLE_AUTHOR, "Pictrim project"},
    {TEXT_OPEN_PICTURE_TITLE, "Open a picture"},
    {TEXT_PICTURE_NOT_OPENED, "Cannot open the picture: %s"},
    {TEXT_FILTER_PICTURES, "Pictures (*.DIB *.BMP)"},
    {TEXT_FILTER_DIB, "DIB pictures (*.DIB)"},
    {TEXT_FILTER_BMP, "BMP pictures (*.BMP)"},
    {TEXT_FILTER_PNG, "PNG pictures (*.PNG)"},
    {TEXT_FILTER_ALL, "All files (*.*)"},
    {TEXT_FILTER_LISTS, "Cel name lists (*.CPN)"},
    {TEXT_SETTINGS_CAPTION, "Settings"},
    {TEXT_SETTINGS_SEARCH, "Browse..."},
    {TEXT_SETTINGS_ERASE_FRAME, "Erase the frames"},
    {TEXT_SETTINGS_WRITE_NAME, "Write each cel's name"},
    {TEXT_SETTINGS_ADD_EXTN, "Write the extension too"},
    {TEXT_SETTINGS_OFFSET_USE, "Use the offset marks"},
    {TEXT_SETTINGS_DROP_MAKE, "Make cels from dropped CPN files"},
    {TEXT_SETTINGS_DROP_DIALOG, "Ask before making dropped cels"},
    {TEXT_SETTINGS_SAVE, "Save"},
    {TEXT_SETTINGS_SET, "OK"},
    {TEXT_SETTINGS_CANCEL, "Cancel"},
    {TEXT_SETTINGS_LABEL, "Cel name list (CPN file)"},
    {TEXT_SETTINGS_SEARCH_TITLE, "Choose the cel name list (CPN file)"},
    {TEXT_SETTINGS_NOT_SAVED, "Cannot write the settings file"},
    {TEXT_SETTINGS_NO_PATH, "Its path would be too long (XDG_CONFIG_HOME)"},
    {TEXT_DROP_PICTURE_INVALID, "The picture the CPN file names cannot be used"},
    {TEXT_DROP_NO_PICTURE, "There is no picture for the CPN file"},
    {TEXT_DROP_ASK_MAKE, "Make cels of the picture shown?"},
    {TEXT_DROP_PAUSE, "Check the cels, then press OK"},
    {TEXT_CEL_NOT_WRITTEN, "Cannot write the file %s"},
    {TEXT_CEL_TOO_SMALL, "The cel is too small"},
    {TEXT_PALETTE_NOT_WRITTEN, "Cannot write the palette file"},
    {TEXT_PICTURE_TOO_LARGE, "The picture is too tall or has too many colours"},
    {TEXT_NO_MEMORY, "Not enough memory"},
    {TEXT_LIST_INVALID, "The cel name list cannot be used"},
    {TEXT_TOO_MANY_COLORS, "The palette has too many colours"},
    {TEXT_PICTURE_UNUSABLE, "The picture's size or colour table cannot be used"},
    {TEXT_NAME_TOO_LONG, "The name is too long: %s"},
    {TEXT_OUTSIDE_FOLDER, "Cannot write outside the set's folder: %s"},
    {TEXT_NAME_INVALID, "The name contains a character that cannot be used: %s"},
    {TEXT_CUT_NO_WINDOW, "the main window cannot be created"},
    {TEXT_CUT_PATH_NOT_CP932, "the path cannot be written in the program's code page (CP932)"},
    {TEXT_CUT_PATH_TOO_LONG, "the path is longer than %s bytes"},
    {TEXT_CUT_NOT_SHOWN, "there is not enough memory to show the picture, so it cannot be cut"},
    {TEXT_CUT_NOT_ALL_MADE, "the cels were not all made (see the messages above)"},
    {TEXT_CUT_NO_PREVIEW, "no picture is shown, so there is none to save"},
    {TEXT_CUT_NOT_WRITTEN, "cannot be written"},
    {TEXT_CUT_NO_PICTURE, "no picture: %s, %s and %s cannot be opened for reading"},
    {TEXT_CUT_NO_NAMED_PICTURE,
     "no picture: the named %s, %s, %s and %s cannot be opened for reading"},
    {TEXT_CUT_PICTURE_INSTEAD,
     "the picture the list names, %s, cannot be opened for reading: %s was cut instead"},
    {TEXT_CUT_NOT_A_PICTURE, "not a picture that can be cut: %s"},
    {TEXT_CUT_CANNOT_OPEN, "it cannot be opened"},
    {TEXT_CUT_SHORT_HEADER, "its file header is too short"},
    {TEXT_CUT_BELOW_58, "its header gives a size below 58 bytes"},
    {TEXT_CUT_NO_ROOM, "there is not enough memory for it"},
    {TEXT_CUT_SHORTER, "it is shorter than its header says"},
    {TEXT_CUT_NO_PALETTE, "its colour table cannot be made into a palette"},
    {TEXT_CUT_UNREADABLE, "it cannot be read"},
    {TEXT_CUT_PNG_TRUECOLOUR, "it is a truecolour PNG, not one of at most 256 colours"},
    {TEXT_CUT_PNG_GREY_ALPHA, "it is a greyscale PNG with an alpha channel"},
    {TEXT_CUT_PNG_GREY_16, "it is a 16-bit greyscale PNG: more than 256 colours"},
    {TEXT_CUT_PNG_TOO_TALL, "it has more than 600 rows"},
    {TEXT_CUT_PNG_TOO_WIDE, "it is wider than 32767 pixels"},
    {TEXT_CUT_PNG_ENDS_EARLY, "the PNG is damaged: the file ends early"},
    {TEXT_CUT_PNG_DAMAGED, "the PNG is damaged: %s"},
    {TEXT_CUT_PNG_UNDECODED, "the PNG cannot be decoded"},
    {TEXT_CUT_PNG_NO_ROOM, "there is not enough memory to decode the PNG"},
    {TEXT_CUT_PNG_NO_ROOM_FOR_BITMAP, "there is not enough memory for the decoded PNG"},
    {TEXT_CUT_DRAWS_NOTHING,
     "a picture of its layout draws nothing, so there are no frames to cut"},
    {TEXT_CUT_OTHER_KIND, "a %s picture: save it as a BMP or PNG of at most 256 colours"},
    {TEXT_CUT_DEEP_BMP, "a BMP of %s bits per pixel: save it with at most 256 colours"},
    {TEXT_CUT_NO_SIZE, "the picture is %s by %s pixels"},
    {TEXT_CUT_EMPTY_NAME, "an empty name does not name a file"},
    {TEXT_CUT_NO_CURRENT_FOLDER,
     "a relative name needs the current folder, which cannot be found (%s)"},
    {TEXT_CUT_FILE_NOT_WRITTEN, "1 file of the list was not written (see the messages above)"},
    {TEXT_CUT_FILES_NOT_WRITTEN, "%s files of the list were not written (see the messages above)"},
    {TEXT_CUT_NAMES_LEFT_OUT,
     "names that CP932 cannot hold were left out (see the messages above)"},
    {TEXT_CUT_LIST_UNREADABLE, "the cel name list cannot be read (%s)"},
    {TEXT_CUT_LIST_NOT_TEXT, "the cel name list is not a text file"},
    {TEXT_CUT_PICTURE_LIMITS,
     "the picture has %s rows and %s colours (cels are cut from at most %s rows and %s colours)"},
    {TEXT_CUT_SPOT_TOO_SMALL,
     "the spot at %s,%s (its top-left corner, column,row) is %s by %s pixels, too small for a "
     "frame (at least %s by %s)"},
    {TEXT_CUT_FRAME_GAP,
     "the line at %s,%s (its top-left corner, column,row) is %s by %s pixels, too thin for a "
     "frame: a frame's border has a gap there, and the frames after it may have taken the "
     "wrong names"},
    {TEXT_CUT_NO_CEL_MADE, "no cel was made (see the messages above)"},
    {TEXT_CUT_FILE_REASON, "not written (%s)"},
    {TEXT_CUT_NAMES_UNUSED, "%s names left over, the picture has no frames for them: %s"},
    {TEXT_CUT_NO_SETTINGS_PATH,
     "the settings file's path would be too long (XDG_CONFIG_HOME): the default settings are "
     "used"},
    {TEXT_CUT_CNF_NAME_LEFT_OUT,
     "left out of the configuration: a KiSS configuration cannot hold this name "
     "(it allows no blanks or \";\", and its lines have a length limit)"},
    {TEXT_CUT_CNF_OF_CNF_LIST,
     "no configuration written: a list whose name ends in .cnf "
     "would be overwritten by it"},
    {TEXT_CUT_CNF_NO_PALETTE, "not written: the run wrote no palette file"},
    {TEXT_CUT_CNF_NAME_TAKEN, "not written: the run wrote a cel or palette file of that name"},
    {TEXT_CUT_CNF_PALETTE_NAME,
     "not written: a KiSS configuration cannot hold the palette file's name"},
    {TEXT_CUT_CNF_FOLDER, "not written: a folder has the configuration's name"},
    {TEXT_CUT_CNF_UNREADABLE,
     "not replaced: it cannot be read to see whether pictrim-cut wrote it"},
    {TEXT_CUT_CNF_EDITED,
     "not replaced: its first line is not pictrim-cut's own, so it may hold your "
     "edits (delete it, or put back that line, to have it written again)"},
    {TEXT_OPTION_UNKNOWN, "unknown option: %s"},
    {TEXT_OPTION_NEEDS_VALUE, "a value is needed: %s"},
    {TEXT_OPTION_TAKES_NO_VALUE, "it takes no value: %s"},
    {TEXT_SCRIPT_NO_SCRIPT, "no script given"},
    {TEXT_SCRIPT_TWO_SCRIPTS, "give one script only"},
    {TEXT_CUT_PROFILE_NOT_NUMBER, "--profile %s: N must be a number"},
    {TEXT_CUT_SET_KEY, "--set %s: KEY must be one of %s"},
    {TEXT_CUT_SET_VALUE, "--set %s: VALUE must be an integer"},
    {TEXT_CUT_LIST_ENCODING, "--list-encoding %s: ENC must be cp932 or utf-8"},
    {TEXT_CUT_NO_LIST, "no cel name list given"},
    {TEXT_CUT_LAYOUT_PREVIEW, "--layout takes no --preview"},
    {TEXT_CUT_LAYOUT_UNREADABLE, "the layout cannot be read (%s)"},
    {TEXT_CUT_LAYOUT_TOO_LARGE, "the layout is larger than %s"},
    {TEXT_CUT_LAYOUT_NOT_JSON_AT, "the layout is not JSON (from byte %s on)"},
    {TEXT_CUT_LAYOUT_NOT_JSON, "the layout is not JSON (a number too large for any number)"},
    {TEXT_CUT_LAYOUT_FIELD, "the layout's %s is missing or wrong"},
    {TEXT_CUT_LAYOUT_OTHER_SHEET, "the layout is for %s, not for this list's picture"},
    {TEXT_CUT_LAYOUT_FEW_COLOURS,
     "the picture's colour table holds %s colours; the layout's palette file needs %s"},
    {TEXT_CUT_LAYOUT_NOT_INDEXED, "a picture cut by its layout must hold 8-bit palette indices"},
    {TEXT_CUT_LAYOUT_EIGHT_BITS, "uses colour indices above 15: written with 8 bits a pixel"},
    {TEXT_PAGE_FILE_MISSING, "not in the set's folder; left out of the page"},
    {TEXT_PAGE_FILE_OUTSIDE, "names a file outside the set's folder; left out of the page"},
    {TEXT_PAGE_CEL_DAMAGED, "not a KiSS cel, or damaged; left out of the page"},
    {TEXT_PAGE_PALETTE_DAMAGED,
     "not a KiSS palette, or damaged; the cels that use it are left out"},
    {TEXT_PAGE_CEL_NO_PALETTE, "its palette file did not open; left out of the page"},
    {TEXT_PAGE_FILE_NOT_REGULAR, "not a regular file; left out of the page"},
    {TEXT_PAGE_FILE_TOO_LARGE, "larger than %s; left out of the page"},
    {TEXT_PAGE_FILE_UNREADABLE, "cannot be read (%s); left out of the page"},
    {TEXT_PAGE_CEL_KIND,
     "a KiSS cel of %s bits a pixel, which the page does not read; left out of the page"},
    {TEXT_PAGE_UNREADABLE, "cannot be read (%s): no page written"},
    {TEXT_PAGE_TOO_LARGE, "larger than %s: no page written"},
    {TEXT_PAGE_NOT_REGULAR, "not a regular file: no page written"},
    {TEXT_PAGE_SET_TOO_LARGE, "the set's files come to more than %s: no page written"},
    {TEXT_PAGE_NO_MEMORY, "not enough memory: no page written"},
    {TEXT_PAGE_NOT_CONFIGURATION, "not a KiSS configuration: no page written"},
    {TEXT_PAGE_NO_PALETTE, "no palette file opens: no page written"},
    {TEXT_PAGE_NOT_WRITTEN, "the page could not be written (%s)"},
    {TEXT_PAGE_WRITE_OUTSIDE, "leads outside the set's folder: no page written"},
    {TEXT_PAGE_OVER_OTHER, "not a regular file: not replaced by the page"},
    {TEXT_PAGE_OVER_SET, "one of the set's own files: not replaced by the page"},
    {TEXT_PAGE_OVER_RUN, "the list or a file of this cut: not replaced by the page"},
    {TEXT_PAGE_NO_CNF, "no configuration stands beside the list: no page written"},
    {TEXT_PAGE_ARCHIVE_UNREADABLE, "cannot be read as an LHA or ZIP archive (%s): no page written"},
    {TEXT_PAGE_ARCHIVE_MEMBER_UNREADABLE,
     "cannot be taken out of the archive (%s): no page written"},
    {TEXT_PAGE_ARCHIVE_MEMBER_OUTSIDE,
     "a name that leads outside the archive: the archive is refused, no page written"},
    {TEXT_PAGE_ARCHIVE_MEMBER_LINK,
     "a link or a special file: the archive is refused, no page written"},
    {TEXT_PAGE_ARCHIVE_NO_CONFIGURATION, "holds no .cnf file: no page written"},
    {TEXT_PAGE_ARCHIVE_CONFIGURATIONS,
     "holds several .cnf files (%s), none named like the archive: choose one with --member NAME"},
    {TEXT_PAGE_ARCHIVE_NO_MEMBER, "not in the archive: no page written"},
    {TEXT_PAGE_NO_SET, "no configuration given"},
    {TEXT_PAGE_TWO_SETS, "give one configuration only"},
    {TEXT_PAGE_MEMBER_NOT_ARCHIVE, "--member picks a configuration inside an LHA or ZIP archive"},
    {TEXT_PAGE_FKISS_UNKNOWN, "not an FKiSS command (commands are written in lower case)"},
    {TEXT_PAGE_FKISS_NOT_RUN, "a command this page does not run"},
    {TEXT_PAGE_FKISS_SHELL, "shell() is never run"},
    {TEXT_PAGE_FKISS_ARGUMENTS, "not the number or kind of arguments it takes"},
    {TEXT_PAGE_FKISS_VARIABLE, "a variable where a number goes (FKiSS 3's variables do not run)"},
    {TEXT_PAGE_FKISS_NO_CEL, "names a cel that no cel line lists"},
    {TEXT_PAGE_FKISS_NO_OBJECT, "names an object that no cel line has"},
    {TEXT_PAGE_FKISS_NO_ALARM, "sets an alarm that no alarm() event has"},
    {TEXT_PAGE_FKISS_OUTSIDE_EVENT, "an action before any event"},
    {TEXT_PAGE_FKISS_EVENT_NOT_RUN, "an event this page does not run"},
    {TEXT_PAGE_FKISS_BEFORE_HANDLER, "before ;@EventHandler, so not read"},
    {TEXT_PAGE_FKISS_TIMER_RAISED, "shorter than %s ms, so run at %s ms"},
    {TEXT_PAGE_FKISS_TOO_MANY_PAIRS, "too many cel lines name these cels to test them"},
    {TEXT_PAGE_FKISS_SYNTAX, "not read as a command"},
    {TEXT_PAGE_FKISS_WITH_ACTIONS, "%s; the actions under it do not run either"},
    {TEXT_PAGE_FKISS_NOTE, "FKiSS not run in this page:"},
    {TEXT_PAGE_FKISS_LINE, "line %s: %s: %s"},
    {TEXT_PAGE_FKISS_CUT_ACTIONS, "line %s: one event's actions passed %s and were stopped"},
    {TEXT_PAGE_FKISS_CUT_DEPTH, "line %s: events set off more than %s deep were not run"},
    {TEXT_PAGE_FKISS_CUT_BEHIND,
     "the set's timers fell behind; its clock was held back so that the page still answers"},
    {TEXT_PAGE_SETS, "Set"},
    {TEXT_PAGE_RESET, "Reset"},
    {TEXT_PAGE_FIT, "Fit"},
    {TEXT_PAGE_SAVE, "Save"},
    {TEXT_PAGE_SET_BUTTON, "Set %s"},
    {TEXT_PAGE_HINT,
     "Tab chooses a piece, the arrow keys move it (Shift: 10 pixels at a time), Enter or "
     "Space presses it."},
    {TEXT_PAGE_CHOSEN, "%s chosen, at %s, %s"},
    {TEXT_PAGE_PICKED, "%s picked up"},
    {TEXT_PAGE_PUT, "%s put at %s, %s"},
    {TEXT_PAGE_FIXED, "%s is fixed: %s more presses"},
    {TEXT_PAGE_KEPT, "The pose kept in this browser is shown"},
    {TEXT_PAGE_CLEARED, "Back as configured; the kept pose is cleared"},
    {TEXT_SHEET_FILE_MISSING, "not in the set's folder; left out of the sheets"},
    {TEXT_SHEET_FILE_OUTSIDE, "names a file outside the set's folder; left out of the sheets"},
    {TEXT_SHEET_CEL_DAMAGED, "not a KiSS cel, or damaged; left out of the sheets"},
    {TEXT_SHEET_PALETTE_DAMAGED,
     "not a KiSS palette, or damaged; the cels that use it are left out"},
    {TEXT_SHEET_CEL_NO_PALETTE, "its palette file did not open; left out of the sheets"},
    {TEXT_SHEET_FILE_NOT_REGULAR, "not a regular file; left out of the sheets"},
    {TEXT_SHEET_FILE_TOO_LARGE, "larger than %s; left out of the sheets"},
    {TEXT_SHEET_FILE_UNREADABLE, "cannot be read (%s); left out of the sheets"},
    {TEXT_SHEET_CEL_KIND,
     "a KiSS cel of %s bits a pixel, which a sheet does not hold; left out of the sheets"},
    {TEXT_SHEET_UNREADABLE, "cannot be read (%s): no sheet written"},
    {TEXT_SHEET_TOO_LARGE, "larger than %s: no sheet written"},
    {TEXT_SHEET_NOT_REGULAR, "not a regular file: no sheet written"},
    {TEXT_SHEET_SET_TOO_LARGE, "the set's files come to more than %s: no sheet written"},
    {TEXT_SHEET_NO_MEMORY, "not enough memory: no sheet written"},
    {TEXT_SHEET_NOT_CONFIGURATION, "not a KiSS configuration: no sheet written"},
    {TEXT_SHEET_NO_PALETTE, "no palette file opens: no sheet written"},
    {TEXT_SHEET_CEL_COLOURS, "a 32-bit cel holds no palette indices; left out of the sheets"},
    {TEXT_SHEET_NAME_NOT_LISTABLE,
     "a cel name list cannot hold this name; the cels it names are left out"},
    {TEXT_SHEET_TAIL_NOT_KEPT,
     "holds more than %s past its end, which the layout does not keep: its cut from the sheet is "
     "not the same file"},
    {TEXT_SHEET_NO_CEL, "no cel to lay out: no sheet written"},
    {TEXT_SHEET_FOLDER_NOT_MADE, "cannot make the folder (%s): no sheet written"},
    {TEXT_SHEET_NOT_WRITTEN, "could not be written"},
    {TEXT_SHEET_OVER_SET, "one of the set's own files: not replaced"},
    {TEXT_SHEET_NO_SET, "no configuration given"},
    {TEXT_SHEET_TWO_SETS, "give one configuration only"},
};

// A language's table holds every id once, in the order of TextId, so that
// an id finds its text by position and no entry can stand for another.
template <size_t Count>
constexpr bool EveryIdInOrder(const TextEntry (&table)[Count]) {
  // Count is deduced from the array itself, so a line too few or too many shows up here, before an
  // entry is looked at. Were one line dropped, Count would be TEXT_COUNT - 1 and the answer false.
  // This also keeps the loop below from having to deal with tables of different length.
  if (Count != TEXT_COUNT) return false;
  // The right count is not enough, since one id could be listed twice and another left out, or two
  // lines could be swapped. Comparing id with position catches these: with the first two lines
  // exchanged, position 0 would hold TEXT_MENU_RESIZE instead of TEXT_MENU_FILE and the check
  // would fail at once.
  for (size_t i = 0; i < Count; ++i)
    if (table[i].id != static_cast<TextId>(i)) return false;
  // Reached when the count is right and no position holds a foreign id, so table[id].id == id for
  // the ids from 0 to TEXT_COUNT - 1. The lookups below rely on this and do not compare the id
  // again.
  return true;
}
// Checked while compiling, so a table that is out of step with TextId stops the build and costs
// nothing at run time. It covers ids only: the words, and the number and order of the "%s" marks,
// have to be compared by hand when a text changes.
static_assert(EveryIdInOrder(JapaneseTexts), "a Japanese text is missing or out of its id's place");
// The same check for the second table, needed separately because each array has its own length and
// order. Values are filled in by position, so an English text must take them in the same order as
// its Japanese counterpart. TEXT_CUT_LAYOUT_FEW_COLOURS, for example, names the picture's colours
// first and the palette file's second in both.
static_assert(EveryIdInOrder(EnglishTexts), "an English text is missing or out of its id's place");

// By Language.
const TextEntry* const LanguageTexts[LanguageCount] = {JapaneseTexts, EnglishTexts};

// The text in the interface's language as stored (UTF-8).
const char* StoredText(TextId id) {
  // The language is asked for on each call, not remembered. The id is used as an index without a
  // check, so it must be below TEXT_COUNT; callers that may hold TEXT_COUNT itself test for it
  // first. The pointer leads into a constant table, so it stays good for the whole run and is not
  // to be freed.
  return LanguageTexts[static_cast<int>(InterfaceLanguage())][id].utf8;
}

// The text with its "%s" filled in by the values, in order.
template <typename Values>
std::string FilledIn(std::string text, const Values& values) {
  // Where the search for the next mark starts. It only moves forward, so the work done on the
  // earlier part of the text is not looked at again. The text was taken by value, so the edits
  // below touch a copy and not the stored or cached original.
  size_t at = 0;
  // One value uses up one mark, from left to right. "%s put at %s, %s" with "hat", "10" and "20"
  // becomes "hat put at 10, 20". With no values the loop does not run and the text comes back as
  // it was, marks included.
  for (const std::string& value : values) {
    // A search by bytes works in both encodings that reach this point. In UTF-8 the bytes of a
    // character outside ASCII are all 0x80 or above, and in CP932 the second byte of a double-byte
    // character is at least 0x40, so the byte of "%" (0x25) cannot be half of a Japanese
    // character.
    at = text.find("%s", at);
    // No mark is left from here on, so further values have no place and are dropped without
    // notice. Without this stop, replace would be called with npos as its position and throw
    // std::out_of_range.
    if (at == std::string::npos) break;
    // The 2 is the length of "%s". The value goes in byte for byte, with no conversion, so it
    // should be in the same encoding as the text around it: UTF-8 when called from Said, CP932
    // when called from Shown. An empty value just removes the mark.
    text.replace(at, 2, value);
    at += value.size();
  }
  // When there were fewer values than marks, the marks left over are still in the text as a
  // literal "%s". Nothing reports this, so a caller has to pass as many values as the text has
  // marks.
  return text;
}

}  // namespace

// Gives the message in UTF-8, straight from the table and without touching the CP932 cache. The
// values are matched to the marks by position, so their order in the call is the order in which
// they appear in the sentence.
std::string Said(TextId id, std::initializer_list<std::string> values) {
  // StoredText does not check the id, so TEXT_COUNT must not be passed here; the overload for
  // Worded is the one that accepts it. The stored text is copied into a std::string for the call,
  // which leaves the table unchanged.
  return FilledIn(StoredText(id), values);
}

// Turns a message that was carried about as an id with its values into UTF-8 words. The wording is
// chosen now and not when the Worded was filled, so it follows the language in force at this call.
std::string Said(const Worded& worded) {
  // TEXT_COUNT stands for "no message" and gives an empty string. The test has to come before the
  // lookup, because the tables end at TEXT_COUNT - 1 and that id would read one entry past the
  // end.
  return worded.id == TEXT_COUNT ? "" : FilledIn(StoredText(worded.id), worded.values);
}

// Takes the language from the caller and does not ask InterfaceLanguage, so a text can be had in
// either language whatever the interface uses. The result is UTF-8, as with Said.
std::string SaidIn(Language language, TextId id) {
  // No values are filled in, so a text with marks comes back with its "%s" still in place, for the
  // caller to deal with. Both the language and the id are used as indexes unchecked and must be
  // real members of their enums, not the closing counts.
  return LanguageTexts[static_cast<int>(language)][id].utf8;
}

// Writes a byte count in the largest of three units that gives at least 1, as a whole number
// rounded down. The tests run from the smallest limit up, and each relies on the one before having
// returned. The unit names are the same in both languages, so the result can be used as a value in
// either table's texts.
std::string SizeText(uint64_t bytes) {
  // Counts below 1024 are given exactly: 0 becomes "0 B" and 1023 becomes "1023 B".
  if (bytes < (1u << 10)) return std::to_string(bytes) + " B";
  // From 1024 up to 1048575 bytes. The shift divides by 1024 and drops the remainder, so 1024 and
  // 1536 both give "1 KiB" and 1048575 gives "1023 KiB". A limit that is not a whole number of KiB
  // is therefore shown a little smaller than it is.
  if (bytes < (1u << 20)) return std::to_string(bytes >> 10) + " KiB";
  // Everything from 1048576 bytes up, again rounded down. There is no larger unit, so 1073741824
  // bytes read "1024 MiB".
  return std::to_string(bytes >> 20) + " MiB";
}

// The CP932 counterpart of Said for a Worded: the same id and values, but the words come from Text
// and so from the cache. The result is a new string of the caller's own, unlike the shared pointer
// that Text returns.
std::string Shown(const Worded& worded) {
  // As in Said, the id for "no message" is caught before it can be used as an index, here into the
  // cache as well as into the table. The values are not converted on the way, so they have to be
  // in CP932 already to match the text.
  return worded.id == TEXT_COUNT ? "" : FilledIn(Text(worded.id), worded.values);
}

// Returns the text in CP932, converting it at most once per language. The pointer belongs to the
// cache: the caller must neither free it nor write through it, but may keep it while the program
// runs, since a filled slot is not replaced. Marks are left as they are; Shown fills them in. The
// id must be below TEXT_COUNT.
const char* Text(TextId id) {
  // Each text converted when first asked for, held from then on; the table
  // holds only their places, so that a start that asks for a few texts
  // touches little memory.
  static std::unique_ptr<const std::string> converted[LanguageCount][TEXT_COUNT];
  // The language is the first index of the cache. A text already converted for one language is
  // thus not handed out for the other, and a pointer given out earlier keeps its old words if the
  // language changes.
  const int language = static_cast<int>(InterfaceLanguage());
  // A reference to the slot, not a copy, so that the assignment below fills the cache itself. A
  // unique_ptr could not be copied here in any case.
  std::unique_ptr<const std::string>& slot = converted[language][id];
  // An empty slot means that this text has not been asked for in this language yet. Later calls
  // skip the block and cost just the two index steps.
  if (!slot) {
    // Every stored text converts; should one not, it is shown as stored.
    const char* utf8 = StoredText(id);
    // Receives the converted bytes. It is built apart from the slot, so the slot stays empty until
    // the text is complete; if running out of memory throws on the way, the next call starts again
    // from the beginning.
    std::string text;
    // On failure the whole string is assigned anew, so the result does not depend on what the
    // conversion may have left in it. The stored UTF-8 then goes into the cache like a converted
    // text, and the conversion is not tried again.
    if (!Utf8ToCp932(utf8, text)) text = std::string(utf8);
    // The string gets its own place on the heap, and the slot holds that place. Its characters
    // therefore do not move when other slots are filled, and being const it cannot be changed
    // later, which is what keeps the pointers handed out usable.
    slot = std::make_unique<const std::string>(std::move(text));
  }
  // Taken from the string in the slot and not from the local one, whose characters may have lived
  // inside the local object and would be gone on return. The result ends with a null byte, which
  // the strlen and memcpy in MakeFilterList count on.
  return slot->c_str();
}

// Writes the pairs as one run of strings, each with its null byte, and a further null byte to
// close the list, the form Windows file dialogs take as a filter. The pair "DIB" and "*.DIB"
// becomes DIB, null, *.DIB, null, null: 11 bytes. Returns 1 when the whole list fits into size
// bytes, otherwise 0. The shown names are in CP932 and in the interface's language, so the space
// needed depends on the language.
int MakeFilterList(const FilterPair* pairs, int count, char* out, int size) {
  // The failure branch below writes two bytes, so a smaller buffer is turned away here. In this
  // case out is left untouched, and a caller must go by the returned 0 and not by the buffer's
  // contents.
  if (size < 2) return 0;
  // Offset of the next free byte. Between two parts it stands just after the last null byte
  // written, and the check below keeps it under size, so there is room left for the closing one.
  int at = 0;
  // With a count of 0 the loop is skipped, and the list consists of the closing null byte alone,
  // with 1 returned.
  for (int i = 0; i < count; ++i) {
    // The order within a pair matters: first the name shown to the user, then the pattern, because
    // a reader of the list tells them apart by position alone. Neither part may be empty, since
    // its null byte would follow directly on the one before and look like the end of the list.
    for (const char* part : {Text(pairs[i].shown), pairs[i].pattern}) {
      // Counts bytes, not characters, which is what the buffer is measured in. A kanji takes two
      // bytes in CP932, so "設定" counts as 4.
      const int length = static_cast<int>(std::strlen(part));
      // The 2 stands for this part's own null byte and the one that closes the list, so room for
      // the end is kept at each step. For "DIB" and "*.DIB" in 11 bytes, the second part starts at
      // 4 and 4 + 5 + 2 = 11 just fits; with a size of 10 it is refused.
      if (at + length + 2 > size) {
        // Parts copied earlier may already be in the buffer. Two null bytes at the start make it
        // read as an empty list, so a name without its pattern cannot be picked up by a caller
        // that goes on to use it.
        out[0] = out[1] = '\0';
        // The list is given up as a whole; it is not shortened to the pairs that would have
        // fitted.
        return 0;
      }
      // The + 1 takes the part's null byte along, which is what separates it from the next part.
      // The check above has made sure that these bytes lie inside the buffer.
      std::memcpy(out + at, part, length + 1);
      // Moves past the part and its null byte, so the next part does not overwrite the separator.
      // After "DIB" at offset 0 the next one starts at 4.
      at += length + 1;
    }
  }
  // Closes the list with the second null byte in a row. No check is needed here: the last part
  // left one byte over, and an empty list has at least the two bytes asked for at the start. In
  // the 11-byte example this is offset 10, the last byte of the buffer.
  out[at] = '\0';
  // Success means that the pairs are all there, in the order given, and that the list is closed.
  return 1;
}
