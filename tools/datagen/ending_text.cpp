// The ending text: a short epilogue and the credits, stored in Shift-JIS with CR LF line ends.
// Lines are kept short enough to fit on the right half of the screen; the scroll stops with
// lines 85 to 108 in view, so the closing words sit there.
#include <iconv.h>

#include <cstdio>

#include "tools/datagen/datagen.h"

namespace {

const char* const kLines[] = {
    "～ ポルカネ ～",
    "",
    "海の上に　あわが　のぼる日。",
    "ポルは　今日も　浮き島に立った。",
    "",
    "赤い　あわ、みどりの　あわ、",
    "青い　あわ。",
    "つぎつぎに　わいてくる　あわを",
    "ポルは　ひとつずつ　はじいた。",
    "",
    "はじけた　あわは　となりを",
    "まきこんで、空いっぱいに",
    "きらきらと　ちらばった。",
    "",
    "「すごい、すごい！」",
    "見ていた　カネが　手をたたく。",
    "",
    "足場が　ひとつ、またひとつ",
    "流れていっても、",
    "ポルは　あわに　飛びのって",
    "空へ　空へと　のぼっていった。",
    "",
    "やがて　海は　しずかになり、",
    "夕日が　波を　金色にそめた。",
    "",
    "「また　あした　遊ぼうね」",
    "ふたりは　浮き島に　すわって",
    "最後の　あわが　消えるのを",
    "いつまでも　ながめていた。",
    "",
    "",
    "",
    "STAFF",
    "",
    "",
    "GAME DESIGN",
    "  PORUKANE TEAM",
    "",
    "PROGRAM",
    "  PORUKANE TEAM",
    "",
    "GRAPHICS",
    "  DATAGEN PAINT STUDIO",
    "",
    "MUSIC",
    "  SUNNY TIDE",
    "  BUBBLE PARADE",
    "  DEEP BLUE",
    "  OVERDRIVE",
    "  COMPOSED BY THE BUBBLE BAND",
    "",
    "SOUND EFFECTS",
    "  THE BUBBLE BAND",
    "",
    "CHARACTERS",
    "  ポル　(PORU)",
    "  カネ　(KANE)",
    "",
    "FONTS",
    "  IPA GOTHIC / DEJAVU SANS",
    "",
    "SPECIAL THANKS",
    "  すべての　あわたちへ",
    "  AND YOU!",
    "",
    "",
    "",
    "ここまで　遊んでくれて",
    "ほんとうに　ありがとう！",
    "",
    "最高ランクに　とどいた　あなたは",
    "もう　りっぱな　あわ名人です。",
    "",
    "こんどは　エンドレスや",
    "メガスピードにも",
    "ちょうせんしてみてね。",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "     THANK YOU FOR PLAYING!",
    "",
    "",
    "",
    "          THE END",
    "",
    "",
    "",
    "   (C) 2026 PORUKANE TEAM",
};

}  // namespace

void GenerateEndingText(DataOut& out) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  std::vector<uint8_t> bytes;
  for (const char* line : kLines) {
    std::string in = line;
    std::vector<char> buf(in.size() * 2 + 8);
    char* src = in.data();
    size_t srcLeft = in.size();
    char* dst = buf.data();
    size_t dstLeft = buf.size();
    if (cd == iconv_t(-1) || iconv(cd, &src, &srcLeft, &dst, &dstLeft) == size_t(-1)) {
      ++out.failures;
      break;
    }
    bytes.insert(bytes.end(), buf.data(), dst);
    bytes.push_back('\r');
    bytes.push_back('\n');
  }
  if (cd != iconv_t(-1)) iconv_close(cd);
  out.Bytes("dat/ed.dat", bytes);
}
