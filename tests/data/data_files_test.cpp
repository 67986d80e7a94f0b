// The generated data set: every file the game opens is there, loads through the game library's
// own loaders at the size the game cuts it to, the sound is mastered for play, the ending text
// keeps to its slot rules, and the generator makes the same bytes on every run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/headless.h"
#include "platform/kit.h"
#include "tests/data/sound_measure.h"
#include "tests/support/headless_suite.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A picture: a single one (cells 0) of the given size, or a sheet cut into cells of that size.
struct PictureFile {
  const char* name;
  // Sheets have cells equal to perRow * rows, and the file must measure perRow * width by rows *
  // height: g_player_l.dat has 20 cells in 5 rows of 4, each 64 x 64, so the file is 256 x 320.
  // For a single picture only width and height are read.
  int cells, perRow, rows, width, height;
};

// Width and height of single pictures are the sizes the generator makes them, so that each sits
// where its screen draws it; full-screen pictures are 640 x 480.
const PictureFile kPictures[] = {
    {"g_sky.dat", 0, 0, 0, 640, 480},      {"g_sky2.dat", 0, 0, 0, 640, 480},
    {"g_sky3.dat", 0, 0, 0, 640, 480},     {"g_bg.dat", 0, 0, 0, 640, 480},
    {"g_sbg.dat", 0, 0, 0, 640, 480},      {"s_nowloading.dat", 0, 0, 0, 640, 480},
    {"g_logo.dat", 0, 0, 0, 160, 160},     {"g_kopelu.dat", 0, 0, 0, 320, 460},
    {"g_kopelu_a.dat", 0, 0, 0, 320, 460}, {"g_nameentry.dat", 0, 0, 0, 300, 340},
    {"g_warning.dat", 0, 0, 0, 32, 28},    {"g_water.dat", 0, 0, 0, 10, 12},
    {"g_player_l.dat", 20, 4, 5, 64, 64},  {"g_player_r.dat", 20, 4, 5, 64, 64},
    {"g_shot.dat", 4, 4, 1, 24, 24},       {"g_map.dat", 4, 4, 1, 32, 32},
    {"g_splash.dat", 3, 3, 1, 8, 8},       {"g_item.dat", 3, 3, 1, 24, 24},
    {"g_sea.dat", 5, 1, 5, 256, 32},       {"g_bubble.dat", 3, 3, 1, 128, 128},
    {"n_12.dat", 13, 13, 1, 14, 16},       {"n_24.dat", 13, 13, 1, 23, 29},
    {"n_36.dat", 13, 13, 1, 31, 39},       {"n_24r.dat", 11, 11, 1, 26, 32},
    {"n_22.dat", 10, 10, 1, 26, 31},       {"s_ready.dat", 2, 1, 2, 122, 43},
    {"g_effect.dat", 2, 2, 1, 64, 64},     {"s_abc.dat", 40, 10, 4, 26, 31},
    {"s_abcs.dat", 40, 10, 4, 26, 31},     {"s_rank.dat", 10, 1, 10, 68, 26},
    {"s_lr.dat", 2, 2, 1, 18, 25},         {"s_onoff.dat", 2, 2, 1, 57, 32},
    {"s_16bit32bit.dat", 2, 2, 1, 91, 31}, {"g_eb.dat", 6, 1, 6, 369, 253},
    {"g_em0.dat", 5, 5, 1, 157, 248},      {"g_em1.dat", 5, 5, 1, 150, 245},
    {"g_em2.dat", 5, 5, 1, 169, 254},      {"g_em3.dat", 5, 5, 1, 134, 245},
    {"g_em4.dat", 5, 5, 1, 142, 246},      {"g_em5.dat", 5, 5, 1, 100, 179},
    {"g_em6.dat", 5, 5, 1, 165, 233},      {"g_em7.dat", 5, 5, 1, 206, 175},
    {"g_em8.dat", 5, 5, 1, 173, 236},      {"g_em9.dat", 5, 5, 1, 172, 244},
    {"g_em10.dat", 5, 5, 1, 144, 242},     {"g_ek0.dat", 5, 5, 1, 110, 170},
    {"g_ek1.dat", 5, 5, 1, 148, 156},      {"g_ek2.dat", 5, 5, 1, 142, 217},
    {"g_ek3.dat", 5, 5, 1, 233, 237},      {"g_ek4.dat", 5, 5, 1, 210, 237},
    {"g_ek5.dat", 5, 5, 1, 94, 95},        {"g_ek6.dat", 5, 5, 1, 180, 148},
    {"g_ek7.dat", 5, 5, 1, 128, 248},      {"g_ek8.dat", 5, 5, 1, 177, 325},
    {"g_ek9.dat", 5, 5, 1, 212, 203},      {"g_ek10.dat", 5, 5, 1, 193, 166},
    {"g_ek11.dat", 5, 5, 1, 172, 244},     {"g_ek12.dat", 5, 5, 1, 151, 293},
    {"s_te.dat", 5, 1, 5, 359, 143},       {"s_cong.dat", 5, 1, 5, 556, 97},
};

// Captions and labels: (name, x, y) of every place a screen draws it at its own size; each
// must stay on the 640 x 480 screen there.
struct Placed {
  const char* name;
  int x, y;
};
const Placed kCaptions[] = {
    {"s_gameover.dat", 219, 221},  {"s_sokomade.dat", 256, 222},    {"s_levelup.dat", 10, 452},
    {"s_levelup.dat", 260, 10},    {"s_pause.dat", 292, 140},       {"s_continue.dat", 281, 180},
    {"s_retry.dat", 276, 220},     {"s_stop.dat", 291, 260},        {"s_level.dat", 10, 455},
    {"s_level.dat", 489, 455},     {"s_score.dat", 380, 455},       {"s_score.dat", 320, 228},
    {"s_next.dat", 170, 454},      {"s_scorex2.dat", 10, 150},      {"s_bubblebonus.dat", 10, 150},
    {"s_stop2.dat", 500, 150},     {"s_hit.dat", 320, 200},         {"s_title.dat", 5, 30},
    {"s_copyright.dat", 520, 450}, {"s_gamestart.dat", 60, 220},    {"s_ranking.dat", 70, 290},
    {"s_option.dat", 70, 350},     {"s_quit.dat", 110, 410},        {"s_modeselect.dat", 10, 15},
    {"s_mode.dat", 320, 190},      {"s_bgm.dat", 320, 270},         {"s_bgm.dat", 377, 150},
    {"s_go.dat", 291, 360},        {"s_back.dat", 283, 420},        {"s_back.dat", 305, 420},
    {"s_back.dat", 295, 430},      {"s_scoreattack.dat", 422, 183}, {"s_endless.dat", 442, 183},
    {"s_megaspeed.dat", 420, 183}, {"s_onpu.dat", 420, 272},        {"s_bgm0.dat", 494, 272},
    {"s_bgm1.dat", 464, 272},      {"s_bgm2.dat", 440, 272},        {"s_bgm3.dat", 483, 272},
    {"s_bgm4.dat", 493, 272},      {"s_bgm5.dat", 478, 272},        {"s_rank_in.dat", 340, 20},
    {"s_namae.dat", 320, 280},     {"s_clearbonus.dat", 320, 178},  {"s_ranking2.dat", 10, 15},
    {"s_option2.dat", 20, 30},     {"s_sound.dat", 364, 100},       {"s_fullscreen.dat", 289, 200},
    {"s_colormode.dat", 303, 250}, {"s_reset.dat", 332, 300},       {"s_reset.dat", 302, 390},
    {"s_keyconfig.dat", 263, 350}, {"s_keyconfig2.dat", 20, 20},    {"s_ue.dat", 419, 70},
    {"s_sita.dat", 404, 110},      {"s_hidari.dat", 370, 150},      {"s_migi.dat", 378, 190},
    {"s_jump.dat", 230, 230},      {"s_shot.dat", 220, 270},        {"s_speedup.dat", 250, 310},
    {"s_pause2.dat", 310, 350},    {"s_up.dat", 531, 70},           {"s_down.dat", 502, 110},
    {"s_left.dat", 495, 150},      {"s_right.dat", 481, 190},
};

// Mode titles sit between the arrows of the mode-select row (400 + 18 to 615).
const Placed kBetweenArrows[] = {
    {"s_scoreattack.dat", 422, 0}, {"s_endless.dat", 442, 0}, {"s_megaspeed.dat", 420, 0},
    {"s_bgm0.dat", 494, 0},        {"s_bgm1.dat", 464, 0},    {"s_bgm2.dat", 440, 0},
    {"s_bgm3.dat", 483, 0},        {"s_bgm4.dat", 493, 0},    {"s_bgm5.dat", 478, 0}};

// How a sound plays: an effect or music, once or looping round.
enum class Plays { Effect, EffectLoop, Music, MusicLoop };

// Sounds and music, with the length range each must play for (seconds).
struct SoundFile {
  const char* path;
  // Both ends are allowed. Each minimum is above 0, so the 0 that PlaySeconds returns for a file
  // it can't read fails the test.
  double minSeconds, maxSeconds;
  Plays plays;
};
const SoundFile kSounds[] = {
    {"se/swing25_c.wav", 0.05, 1, Plays::Effect},  {"se/JumpA@11.wav", 0.05, 1, Plays::Effect},
    {"se/BurstB@11.wav", 0.05, 1, Plays::Effect},  {"se/hit09.wav", 0.05, 1, Plays::Effect},
    {"se/bom36.wav", 0.3, 2, Plays::Effect},       {"se/shoot19.wav", 0.05, 1, Plays::Effect},
    {"se/SplashA1@22.wav", 0.2, 2, Plays::Effect}, {"se/BubbleA@16.wav", 0.05, 1, Plays::Effect},
    {"se/power36.wav", 0.1, 1, Plays::Effect},     {"se/pii.wav", 0.2, 2, Plays::Effect},
    {"se/bell15b.mp3", 0.5, 3, Plays::Effect},     {"se/pochi01@11.wav", 0.01, 0.5, Plays::Effect},
    {"se/cursor04.wav", 0.05, 1, Plays::Effect},   {"se/cursor05.wav", 0.05, 1, Plays::Effect},
    {"se/snare.wav", 0.1, 1, Plays::Effect},       {"se/drmroll.wav", 0.5, 5, Plays::EffectLoop},
    {"se/clash.wav", 0.3, 3, Plays::Effect},       {"bgm/MEZ1_00A@08.wav", 2, 10, Plays::Music},
    {"bgm/title.mp3", 20, 120, Plays::MusicLoop},  {"bgm/a.mp3", 30, 90, Plays::MusicLoop},
    {"bgm/b.mp3", 30, 90, Plays::MusicLoop},       {"bgm/c.mp3", 30, 90, Plays::MusicLoop},
    {"bgm/d.mp3", 30, 90, Plays::MusicLoop},       {"bgm/ed.mp3", 20, 120, Plays::MusicLoop},
};

std::string DataDir() { return PORUKANE_DATA_DIR; }

// A file that can't be opened gives an empty vector, not an error, so callers have to tell a
// missing file from an empty one themselves. Binary mode keeps the CR LF pairs that the ending
// text test looks for.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

// Playing time from the file itself: the WAV header, or the MP3 frames counted one by one.
double PlaySeconds(const std::vector<uint8_t>& b, bool mp3) {
  if (!mp3) {
    if (b.size() < 44) return 0;
    auto u16 = [&](size_t i) { return b[i] | (b[i + 1] << 8); };
    auto u32 = [&](size_t i) { return uint32_t(u16(i)) | (uint32_t(u16(i + 2)) << 16); };
    if (u16(20) != 1 || u16(34) != 16) return 0;  // 16-bit PCM only
    // Data bytes over bytes per second: channels * 2 bytes * sample rate. 88200 data bytes of mono
    // at 44100 Hz give 1 second. The length is the header's word, not the file size.
    return double(u32(40)) / (u16(22) * 2.0 * u32(24));
  }
  // Indexed by the top four bits of the third header byte. Entries 0 and 15 name no usable rate
  // and hold 0, which makes the function give up below, as does the fourth sample rate.
  static const int kbps[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
  static const int rates[4] = {44100, 48000, 32000, 0};
  size_t i = 0, frames = 0;
  int rate = 0;
  while (i + 4 <= b.size()) {
    // The mask leaves out the lowest bit, which only says whether a checksum follows, so both FA
    // and FB pass. The walk starts at byte 0 and steps from header to header, so a tag in front of
    // the frames or after them makes the result 0.
    if (b[i] != 0xFF || (b[i + 1] & 0xFE) != 0xFA) return 0;  // MPEG-1 layer III frames only
    int bitrate = kbps[b[i + 2] >> 4], r = rates[(b[i + 2] >> 2) & 3];
    if (bitrate == 0 || r == 0) return 0;
    rate = r;
    // Frame length in bytes, rounded down, plus the padding bit: 128 kbps at 44100 Hz is 144 *
    // 128000 / 44100 = 417, or 418 when padded. One byte wrong here and the next header check
    // fails.
    i += 144 * bitrate * 1000 / r + ((b[i + 2] >> 1) & 1);
    ++frames;
  }
  // Each MPEG-1 layer III frame holds 1152 samples per channel, so 1000 frames at 44100 Hz last
  // 26.1 seconds. The encoder's delay and padding are counted too, unlike in the gapless decoding
  // of the mastering test. No frame at all gives 0.
  return rate ? frames * 1152.0 / rate : 0;
}

class DataFiles : public support::HeadlessSuite {};

TEST_F(DataFiles, EveryPictureLoadsAtItsSize) {
  for (const PictureFile& p : kPictures) {
    SCOPED_TRACE(p.name);
    std::string path = DataDir() + "/graph/" + p.name;
    int w = -1, h = -1;
    ImageHandle whole = LoadImageFile(path.c_str());
    ASSERT_NE(whole, -1);
    QueryImageSize(whole, &w, &h);
    if (p.cells == 0) {
      EXPECT_EQ(w, p.width);
      EXPECT_EQ(h, p.height);
      continue;
    }
    // Checked on the whole file first: a sheet with a column or row too many could still cut into
    // cells of the right size.
    EXPECT_EQ(w, p.perRow * p.width);
    EXPECT_EQ(h, p.rows * p.height);
    // Filled with the failure value, so a cell the loader leaves out is caught below even when the
    // call returns 0.
    std::vector<ImageHandle> cells(p.cells, -1);
    ASSERT_EQ(
        LoadImageCells(path.c_str(), p.cells, p.perRow, p.rows, p.width, p.height, cells.data()),
        0);
    for (ImageHandle c : cells) {
      ASSERT_NE(c, -1);
      QueryImageSize(c, &w, &h);
      EXPECT_EQ(w, p.width);
      EXPECT_EQ(h, p.height);
    }
  }
  DeleteAllImages(0);
}

TEST_F(DataFiles, CaptionsStayOnTheScreenWhereTheyAreDrawn) {
  for (const Placed& c : kCaptions) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
    ImageHandle h = LoadImageFile((DataDir() + "/graph/" + c.name).c_str());
    ASSERT_NE(h, -1);
    int w = 0, ht = 0;
    QueryImageSize(h, &w, &ht);
    EXPECT_GT(w, 0);
    // The right edge may touch 640 because column x + w is the first one not drawn: s_level.dat at
    // x 489 may be up to 151 wide, with its last column at 639.
    EXPECT_LE(c.x + w, 640);
    EXPECT_LE(c.y + ht, 480);
  }
  for (const Placed& c : kBetweenArrows) {
    SCOPED_TRACE(c.name);
    int w = 0, ht = 0;
    // These names are in kCaptions as well, so the loop above has already made sure that they
    // load.
    QueryImageSize(LoadImageFile((DataDir() + "/graph/" + c.name).c_str()), &w, &ht);
    EXPECT_LE(c.x + w, 615);
  }
  DeleteAllImages(0);
}

TEST_F(DataFiles, EverySoundAndPieceOfMusicLoadsAndPlaysForItsLength) {
  for (const SoundFile& s : kSounds) {
    SCOPED_TRACE(s.path);
    std::string path = DataDir() + "/" + s.path;
    SoundHandle h = LoadSoundFile(path.c_str(), 3, -1);
    EXPECT_NE(h, -1);
    ReleaseSound(h, 0);
    bool mp3 = path.size() > 4 && path.compare(path.size() - 4, 4, ".mp3") == 0;
    double seconds = PlaySeconds(ReadAll(path), mp3);
    EXPECT_GE(seconds, s.minSeconds);
    EXPECT_LE(seconds, s.maxSeconds);
  }
}

// The files as a player hears them, decoded as the mixer decodes them (MP3 gaplessly): no DC
// offset, no click where a sound starts, stops or wraps round, every effect at one loudness and
// every piece of music at another, and room for an effect over the loudest music.
TEST(SoundLevels, AreMasteredForPlay) {
  // Effects must land between -18 and -14 LUFS and music between -21 and -17.
  const double kEffectLufs = -16, kMusicLufs = -19, kBand = 2;
  float loudestEffect = 0, loudestMusic = 0;
  for (const SoundFile& s : kSounds) {
    sound::Pcm pcm = sound::Decode(DataDir() + "/" + s.path);
    // Stops the test here, because the measures below divide by the frame count or read frame
    // Frames() - 1, which an empty decode doesn't have. The scope trace comes later, hence the
    // path in the message.
    ASSERT_GT(pcm.Frames(), 0u) << s.path;
    ASSERT_EQ(pcm.rate, 44100) << s.path;
    bool effect = s.plays == Plays::Effect || s.plays == Plays::EffectLoop;
    bool loops = s.plays == Plays::EffectLoop || s.plays == Plays::MusicLoop;
    double lufs = effect ? sound::LoudestLufs(pcm) : sound::IntegratedLufs(pcm);
    float truePeak = sound::TruePeak(pcm);
    SCOPED_TRACE(std::string(s.path) + ": " + std::to_string(lufs) + " LUFS, true peak " +
                 std::to_string(truePeak));
    EXPECT_LT(sound::DcOffset(pcm), 0.005f);
    EXPECT_LE(sound::FirstSample(pcm), 0.01f);
    // A loop is judged by the step from its last sample to its first rather than by an end near
    // silence. With the first held to 0.01 and the step under 0.02, its last sample still stays
    // under 0.03.
    if (loops)
      EXPECT_LT(sound::LoopSeam(pcm), 0.02f);
    else
      EXPECT_LE(sound::LastSample(pcm), 0.01f);
    EXPECT_NEAR(lufs, effect ? kEffectLufs : kMusicLufs, kBand);
    float& loudest = effect ? loudestEffect : loudestMusic;
    loudest = std::max(loudest, truePeak);
  }
  // Both volumes at 100 %: the mixer adds an effect to the music sample by sample.
  EXPECT_LE(loudestEffect + loudestMusic, 1.0f);
}

// Pictures the game draws with the transparent flag over the field or the menus: their
// top-left corner (of the first cell, for sheets) is background and must let the screen show.
const char* const kTransparentPictures[] = {
    "g_warning.dat",  "g_water.dat",      "g_player_l.dat",  "g_player_r.dat",   "g_shot.dat",
    "g_map.dat",      "g_splash.dat",     "g_item.dat",      "g_sea.dat",        "g_bubble.dat",
    "g_effect.dat",   "g_kopelu.dat",     "g_nameentry.dat", "s_nowloading.dat", "s_ready.dat",
    "s_gameover.dat", "s_sokomade.dat",   "s_levelup.dat",   "s_pause.dat",      "s_title.dat",
    "s_te.dat",       "n_12.dat",         "n_24.dat",        "n_36.dat",         "n_24r.dat",
    "n_22.dat",       "s_abc.dat",        "s_abcs.dat",      "s_rank.dat",       "s_lr.dat",
    "s_onoff.dat",    "s_16bit32bit.dat", "s_gamestart.dat", "s_hit.dat",        "s_onpu.dat",
};

TEST_F(DataFiles, TransparentPicturesLetTheBackgroundShow) {
  SelectDrawTarget(-2);
  for (const char* name : kTransparentPictures) {
    SCOPED_TRACE(name);
    ImageHandle h = LoadImageFile((DataDir() + "/graph/" + name).c_str());
    ASSERT_NE(h, -1);
    SelectBlendMode(kBlendNone, 0);
    // Laid down afresh for each picture, after blending is switched off, so that the corner pixel
    // is white unless the picture covers it.
    DrawRectangle(0, 0, 640, 480, MakeColorValue(255, 255, 255), 1);
    DrawImage(0, 0, h, 1);
    // Pixel 0 is the screen's top left, where the picture's own corner lands. A sheet is drawn
    // whole, so that is the corner of its first cell. The mask drops the top byte, which holds no
    // colour.
    EXPECT_EQ(headless::BackBufferPixels()[0] & 0xFFFFFF, 0xFFFFFFu);
    ClearDrawTarget();
  }
  DeleteAllImages(0);
}

TEST(EndingText, KeepsToTheSlotRules) {
  std::vector<uint8_t> b = ReadAll(DataDir() + "/dat/ed.dat");
  ASSERT_FALSE(b.empty());
  // Starts with one open line, and each CR LF opens another. A file of A CR LF B CR LF leaves A, B
  // and an empty line, and that last one is taken off after the check below.
  std::vector<std::vector<uint8_t>> lines(1);
  for (size_t i = 0; i < b.size(); ++i) {
    if (b[i] == '\r') {
      ASSERT_TRUE(i + 1 < b.size() && b[i + 1] == '\n') << "CR without LF at byte " << i;
      lines.emplace_back();
      ++i;
      continue;
    }
    ASSERT_NE(b[i], '\n') << "LF without CR at byte " << i;
    lines.back().push_back(b[i]);
  }
  ASSERT_TRUE(lines.back().empty()) << "the last line has no line end";
  lines.pop_back();
  EXPECT_GE(lines.size(), 40u);
  EXPECT_LE(lines.size(), 120u);
  bool japanese = false, ascii = false;
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::vector<uint8_t>& l = lines[n];
    // Counted in bytes: 62 hold 31 double-byte characters.
    EXPECT_LE(l.size(), 62u) << "line " << n;
    bool high = false;
    for (size_t i = 0; i < l.size(); ++i) {
      uint8_t c = l[i];
      // The lead bytes of Shift_JIS double-byte characters. Bytes A0 to DF, which include the
      // single-byte katakana, go to the else branch and fail there.
      if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
        ASSERT_LT(i + 1, l.size()) << "a double-byte character is cut at the end of line " << n;
        uint8_t t = l[i + 1];
        EXPECT_TRUE(t >= 0x40 && t <= 0xFC && t != 0x7F) << "line " << n;
        high = true;
        // The second byte may look like ASCII or like another lead byte, so it is stepped over and
        // not judged on its own.
        ++i;
      } else {
        EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "line " << n << " byte " << int(c);
      }
    }
    japanese = japanese || high;
    // Only a line with no double-byte character counts as ASCII; a mixed line counts as Japanese,
    // and an empty one as neither.
    ascii = ascii || (!high && !l.empty());
  }
  EXPECT_TRUE(japanese);
  EXPECT_TRUE(ascii);
}

int RunGenerator(const fs::path& dir) {
  std::string command =
      std::string("'") + PORUKANE_DATAGEN + "' '" + dir.string() + "' > /dev/null";
  int status = std::system(command.c_str());
  // system() returns a wait status, not the exit code. A generator ended by a signal gives -1,
  // which the caller's check for 0 refuses.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Generator, TwoRunsMakeTheSameBytes) {
  fs::path base = support::MakeTempDir("datagen");
  fs::path one = base / "one", two = base / "two";
  int resultOne = -1, resultTwo = -1;
  // The runs go side by side, each with its own directory and result variable, so neither needs a
  // lock; the results are read only after both joins.
  std::thread first([&] { resultOne = RunGenerator(one); });
  std::thread second([&] { resultTwo = RunGenerator(two); });
  // Both joins come before the first ASSERT: a failing one returns from the test, and destroying a
  // thread that wasn't joined ends the whole program.
  first.join();
  second.join();
  ASSERT_EQ(resultOne, 0);
  ASSERT_EQ(resultTwo, 0);
  size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(one)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    fs::path rel = fs::relative(entry.path(), one);
    SCOPED_TRACE(rel.string());
    ASSERT_TRUE(fs::exists(two / rel));
    EXPECT_TRUE(ReadAll(entry.path().string()) == ReadAll((two / rel).string()));
  }
  // Also keeps the loops from passing over an empty tree. The number changes whenever the
  // generator gains or loses a file.
  EXPECT_EQ(files, 143u);
  // The build's own data set is the same too.
  for (const auto& entry : fs::recursive_directory_iterator(one)) {
    if (!entry.is_regular_file()) continue;
    fs::path rel = fs::relative(entry.path(), one);
    EXPECT_TRUE(ReadAll(entry.path().string()) == ReadAll(DataDir() + "/" + rel.string())) << rel;
  }
  fs::remove_all(base);
}

}  // namespace
