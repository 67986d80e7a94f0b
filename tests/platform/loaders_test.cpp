// Loaders: pictures by content whatever their name, cell sheets, sizes, what a failed load gives,
// and handles over many loads.
#include <gtest/gtest.h>

#include <set>

#include "platform/headless.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "tests/support/files.h"
#include "tests/support/headless_suite.h"
#include "tests/support/temp_dir.h"

namespace {

// Writes small files, loads them, and judges the loaders by return values, sizes and the pixels
// that reach the back buffer. Pixels are read by row and column from a buffer 640 wide, with the
// top byte masked off so that only colour is compared. A failed load gives -1, and a handle is
// valid from 0 up. The later tests follow handles past deletion, using the kit's internal slot and
// channel counts to see what the public calls don't tell.
uint32_t At(int x, int y) { return headless::BackBufferPixels()[y * 640 + x] & 0xFFFFFF; }

class Loaders : public support::KitTest {
 protected:
  support::TempWorkingDir dir{"loaders"};
};

TEST_F(Loaders, PictureFormatComesFromTheContent) {
  support::WriteBmp("a.dat", 3, 2, std::vector<uint32_t>(6, 0xFF112233));
  support::WriteTga("b.dat", 3, 2, std::vector<uint32_t>(6, 0xFF445566));
  // Covers the pixel at 1, 1 that is sampled later, so the screen saved as c.dat can be recognised
  // by its colour after loading.
  DrawRectangle(0, 0, 5, 4, MakeColorValue(0x77, 0x88, 0x99), 1);
  PresentFrame();
  ASSERT_TRUE(headless::SavePresentedPng("c.dat"));
  support::WriteFile("d.dat", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'});
  struct Case {
    const char* file;
    int width, height;
    uint32_t colour;
  };
  for (Case c : {Case{"a.dat", 3, 2, 0x112233}, Case{"b.dat", 3, 2, 0x445566},
                 Case{"c.dat", 640, 480, 0x778899}}) {
    ImageHandle h = LoadImageFile(c.file);
    ASSERT_GE(h, 0) << c.file;
    int w = 0, ht = 0;
    ASSERT_EQ(QueryImageSize(h, &w, &ht), 0);
    EXPECT_EQ(w, c.width) << c.file;
    EXPECT_EQ(ht, c.height) << c.file;
    // Wipes the previous picture, whose pixel at 1, 1 would otherwise remain if this draw did
    // nothing.
    ClearDrawTarget();
    DrawImage(0, 0, h, 0);
    EXPECT_EQ(At(1, 1), c.colour) << c.file;
  }
  EXPECT_EQ(LoadImageFile("d.dat"), -1);
  EXPECT_EQ(LoadImageFile("missing.dat"), -1);
  EXPECT_EQ(QueryImageSize(-1, nullptr, nullptr), -1);
}

TEST_F(Loaders, CellsAreCutRowByRowFromTheTopLeft) {
  // 3 x 2 cells of 2 x 2 pixels, cell i coloured i + 1.
  std::vector<uint32_t> px(6 * 4);
  // For example x 4, y 2 gives (2 / 2) * 3 + 4 / 2 + 1 = 6, the colour of cell 5, the last one.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      px[y * 6 + x] = 0xFF000000u | static_cast<uint32_t>((y / 2) * 3 + x / 2 + 1);
  support::WriteBmp("cells.dat", 6, 4, px);
  ImageHandle cells[5];
  // Asks for five of the six cells, so a count below across times down must be accepted.
  ASSERT_EQ(LoadImageCells("cells.dat", 5, 3, 2, 2, 2, cells), 0);
  for (int i = 0; i < 5; ++i) {
    DrawImage(10 * i, 0, cells[i], 0);
    // Cell 3 is the first of the second row: it is drawn at x 30, sampled at x 31, and must show
    // colour 4.
    EXPECT_EQ(At(10 * i + 1, 1), static_cast<uint32_t>(i + 1)) << i;
    int w = 0, h = 0;
    QueryImageSize(cells[i], &w, &h);
    EXPECT_EQ(w * 10 + h, 22);
  }
  // Filled with 7 beforehand, so a -1 found afterwards was written by the failed load itself.
  ImageHandle too[4] = {7, 7, 7, 7};
  EXPECT_EQ(LoadImageCells("cells.dat", 4, 4, 1, 2, 2, too),
            -1);  // four across do not fit in six pixels
  EXPECT_EQ(too[0], -1);
  EXPECT_EQ(too[3], -1);
  EXPECT_EQ(LoadImageCells("missing.dat", 2, 2, 1, 2, 2, too), -1);
}

TEST_F(Loaders, SoundsAndMusicDecodeWhereTheyAreLoaded) {
  support::WriteWav("beep.wav");
  // Opens with a WAV's tag but ends after seven bytes, so recognising the tag is not enough to
  // load it.
  support::WriteFile("broken.wav", {'R', 'I', 'F', 'F', 1, 2, 3});
  EXPECT_GE(LoadSoundFile("beep.wav", 3, -1), 0);
  EXPECT_EQ(LoadSoundFile("broken.wav", 3, -1), -1);
  EXPECT_EQ(StartMusicFile("broken.wav", 3), -1);
  EXPECT_EQ(SetMusicVolume(100), -1);  // nothing loaded to apply it to
  EXPECT_EQ(StartMusicFile("beep.wav", 3), 0);
  EXPECT_EQ(SetMusicVolume(100), 0);
  EXPECT_EQ(StartSound(-1, 1, 1), -1);
  // The volume comes first and the handle second, unlike in StartSound.
  EXPECT_EQ(SetSoundVolume(10, -1), -1);
  EXPECT_EQ(ReleaseSound(-1, 0), -1);
}

// A handle kept past DeleteAllImages or ReleaseSound draws and plays nothing, also once its
// slot holds another picture or sound.
TEST_F(Loaders, DeletedPicturesAndReleasedSoundsDrawAndPlayNothing) {
  support::WriteBmp("white.dat", 2, 2, std::vector<uint32_t>(4, 0xFFFFFFFF));
  support::WriteBmp("red.dat", 2, 2, std::vector<uint32_t>(4, 0xFFFF0000));
  support::WriteWav("beep.wav");
  const ImageHandle stalePicture = LoadImageFile("white.dat");
  const SoundHandle staleSound = LoadSoundFile("beep.wav", 3, -1);
  DeleteAllImages(0);
  ReleaseSound(staleSound, 0);
  const ImageHandle picture = LoadImageFile("red.dat");
  const SoundHandle sound = LoadSoundFile("beep.wav", 3, -1);
  ASSERT_GE(picture, 0);
  ASSERT_GE(sound, 0);
  // If a number were handed out again, the old handle would reach the new picture and the checks
  // below would prove nothing.
  EXPECT_NE(picture, stalePicture);
  EXPECT_NE(sound, staleSound);

  ClearDrawTarget();
  EXPECT_EQ(DrawImage(0, 0, stalePicture, 0), -1);
  // Stretched to 8 x 8, a wrongly accepted handle would also colour the pixel at 7, 7, which the 2
  // x 2 picture at its own size cannot reach.
  EXPECT_EQ(DrawImageStretched(0, 0, 8, 8, stalePicture, 0), -1);
  EXPECT_EQ(QueryImageSize(stalePicture, nullptr, nullptr), -1);
  EXPECT_EQ(At(0, 0), 0u);
  EXPECT_EQ(At(7, 7), 0u);
  EXPECT_EQ(DrawImage(0, 0, picture, 0), 0);
  EXPECT_EQ(At(0, 0), 0xFF0000u);

  // Comparing the total before and after shows that the refused start took no channel under any
  // handle.
  const int playing = kit::ChannelsPlaying();
  EXPECT_EQ(StartSound(staleSound, 1, 1), -1);
  EXPECT_EQ(kit::ChannelsPlaying(), playing);
  EXPECT_EQ(SetSoundVolume(0, staleSound), -1);
  EXPECT_EQ(StartSound(sound, 1, 1), 0);
  EXPECT_EQ(kit::ChannelsPlaying(sound), 1);
}

// Scene after scene, pictures and sounds come and go in the same slots, and no handle number is
// given twice.
TEST_F(Loaders, ScenesComeAndGoInTheSameSlots) {
  support::WriteBmp("white.dat", 2, 2, std::vector<uint32_t>(4, 0xFFFFFFFF));
  support::WriteBmp("cells.dat", 4, 2, std::vector<uint32_t>(8, 0xFF00FF00));
  support::WriteWav("beep.wav");
  // Sets drop duplicates, so their final sizes equal the number of loads only if every handle was
  // different.
  std::set<int> pictures, sounds;
  size_t pictureSlots = 0, soundSlots = 0;
  for (int visit = 0; visit < 200; ++visit) {
    pictures.insert(LoadImageFile("white.dat"));
    ImageHandle cells[2];
    ASSERT_EQ(LoadImageCells("cells.dat", 2, 2, 1, 2, 2, cells), 0);
    pictures.insert(cells, cells + 2);
    const SoundHandle first = LoadSoundFile("beep.wav", 3, -1);
    const SoundHandle second = LoadSoundFile("beep.wav", 3, -1);
    sounds.insert({first, second});
    StartSound(second, 1, 1);
    // The first sound is released unplayed and the second right after its start, so both paths
    // must give their slot back.
    ReleaseSound(first, 0);
    ReleaseSound(second, 0);
    DeleteAllImages(0);
    // Measured after the first visit's cleanup; a slot lost in any later visit would make the
    // final counts larger.
    if (visit == 0) {
      pictureSlots = kit::PictureSlots();
      soundSlots = kit::SoundSlots();
    }
  }
  // Three pictures were loaded per visit and already deleted when this was measured, so emptied
  // slots still count.
  EXPECT_GE(pictureSlots, 3u);
  EXPECT_EQ(kit::PictureSlots(), pictureSlots);
  EXPECT_EQ(kit::SoundSlots(), soundSlots);
  // And no number was given twice.
  EXPECT_EQ(pictures.size(), 3u * 200);
  EXPECT_EQ(sounds.size(), 2u * 200);
  // A single failed load would add -1 as one more distinct member and leave the sizes right, so it
  // is ruled out separately.
  EXPECT_EQ(pictures.count(-1) + sounds.count(-1), 0u);
}

}  // namespace
