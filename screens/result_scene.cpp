// Results after a score-attack game: the grade, the unlocks it earns (stored in sav.dat) and
// the grade animation on the white stage.
#include "screens/result_scene.h"

#include "shell/game_state.h"
#include "shell/menu_helpers.h"

namespace {

// Width and height are those of one cell, not of the whole sheet, as LoadFiveCells passes them on.
struct Sheet {
  const char* file;
  int width;
  int height;
};

// The threshold is the lowest result that still earns the row. The two sheets are the left and
// right figures shown for it.
struct GradeRow {
  int32_t threshold;
  Sheet left;
  Sheet right;
};

// Highest grade first; the first row a result reaches gives its grade, 10 down to 0.
constexpr GradeRow kGrades[11] = {
    {200000, {"data/graph/g_ek12.dat", 151, 293}, {"data/graph/g_em6.dat", 165, 233}},
    {160000, {"data/graph/g_ek11.dat", 172, 244}, {"data/graph/g_em8.dat", 173, 236}},
    {120000, {"data/graph/g_ek10.dat", 193, 166}, {"data/graph/g_em10.dat", 144, 242}},
    {90000, {"data/graph/g_ek9.dat", 212, 203}, {"data/graph/g_em5.dat", 100, 179}},
    {60000, {"data/graph/g_ek8.dat", 177, 325}, {"data/graph/g_em7.dat", 206, 175}},
    {40000, {"data/graph/g_ek7.dat", 128, 248}, {"data/graph/g_em9.dat", 172, 244}},
    {30000, {"data/graph/g_ek6.dat", 180, 148}, {"data/graph/g_em4.dat", 142, 246}},
    {20000, {"data/graph/g_ek5.dat", 94, 95}, {"data/graph/g_em7.dat", 206, 175}},
    {10000, {"data/graph/g_ek4.dat", 210, 237}, {"data/graph/g_em4.dat", 142, 246}},
    {5000, {"data/graph/g_ek3.dat", 233, 237}, {"data/graph/g_em6.dat", 165, 233}},
    {INT32_MIN, {"data/graph/g_ek2.dat", 142, 217}, {"data/graph/g_em9.dat", 172, 244}},
};

// Equals the last index of kGrades, so adding or removing a row means changing it too.
constexpr int32_t kTopGrade = 10;

// Relies on the thresholds falling from row to row. The last one is INT32_MIN, so the loop finds a
// row for negative results as well. It returns a reference into kGrades, which GradeOf needs.
const GradeRow& GradeRowOf(int32_t result) {
  for (const GradeRow& row : kGrades) {
    if (result >= row.threshold) return row;
  }
  return kGrades[10];
}

void LoadFiveCells(const Sheet& sheet, ImageHandle cells[5]) {
  LoadImageCells(sheet.file, 5, 5, 1, sheet.width, sheet.height, cells);
}

void ClearHandles(ImageHandle* handles, int count) {
  for (int i = 0; i < count; ++i) handles[i] = -1;
}

}  // namespace

// Turns the row's distance from the table start into a grade: 45000 first reaches 40000, row 5, so
// the grade is 5.
int32_t GradeOf(int32_t result) {
  return kTopGrade - static_cast<int32_t>(&GradeRowOf(result) - kGrades);
}

// Tests the limits in rising order so that one high result collects all the lower unlocks in the
// same call: 130000 from a fresh start gives mode 1 and then music 2, 3 and 4. Returns true if
// something changed and needs saving.
bool ApplyUnlocks(int32_t result) {
  UnlockProgressData& unlocks = UnlockProgress;
  bool changed = false;
  if (result >= 20000 && unlocks.modesUnlocked == 0) {
    unlocks.modesUnlocked = 1;
    unlocks.bgmsUnlocked = 2;
    changed = true;
  }
  if (result >= 60000 && unlocks.bgmsUnlocked < 3) {
    unlocks.bgmsUnlocked = 3;
    changed = true;
  }
  if (result >= 120000 && unlocks.bgmsUnlocked < 4) {
    unlocks.bgmsUnlocked = 4;
    changed = true;
  }
  if (result >= 200000 && unlocks.modesUnlocked != 2) {
    unlocks.modesUnlocked = 2;
    unlocks.bgmsUnlocked = 5;
    changed = true;
  }
  return changed;
}

// Picks the grade pictures and the caption from lastScore, so it must run while the result is
// still there. The ranking sets it to 0.
ResultScene::ResultScene() {
  ClearHandles(&introRight[0][0], 4 * 5);
  ClearHandles(gradeRight, 5);
  ClearHandles(&introLeft[0][0], 2 * 5);
  ClearHandles(gradeLeft, 5);
  ClearHandles(clashCells, 6);
  ClearHandles(caption, 5);

  white = MakeColorValue(255, 255, 255);
  circleColour[0] = MakeColorValue(0, 128, 255);
  circleColour[1] = MakeColorValue(255, 0, 128);
  circleColour[2] = MakeColorValue(128, 255, 0);

  LoadImageCells("data/graph/g_eb.dat", 6, 1, 6, 369, 253, clashCells);
  LoadImageCells("data/graph/g_em0.dat", 5, 5, 1, 157, 248, introRight[0]);
  LoadImageCells("data/graph/g_em1.dat", 5, 5, 1, 150, 245, introRight[1]);
  LoadImageCells("data/graph/g_em2.dat", 5, 5, 1, 169, 254, introRight[2]);
  LoadImageCells("data/graph/g_em3.dat", 5, 5, 1, 134, 245, introRight[3]);
  LoadImageCells("data/graph/g_ek0.dat", 5, 5, 1, 110, 170, introLeft[0]);
  LoadImageCells("data/graph/g_ek1.dat", 5, 5, 1, 148, 156, introLeft[1]);

  const GradeRow& row = GradeRowOf(LastGameResult.lastScore);
  LoadFiveCells(row.left, gradeLeft);
  LoadFiveCells(row.right, gradeRight);
  grade = GradeOf(LastGameResult.lastScore);

  if (grade == kTopGrade) {
    LoadImageCells("data/graph/s_cong.dat", 5, 1, 5, 556, 97, caption);
  } else {
    LoadImageCells("data/graph/s_te.dat", 5, 1, 5, 359, 143, caption);
  }

  // Widths are halved to centre a figure on its x, while heights stay whole because DrawStage
  // stands both figures on y 430. A cell 165 by 233 goes to x 368, y 197.
  QueryImageSize(gradeRight[0], &gradeRightHalfWidth, &gradeRightHeight);
  QueryImageSize(gradeLeft[0], &gradeLeftHalfWidth, &gradeLeftHeight);
  gradeRightHalfWidth /= 2;
  gradeLeftHalfWidth /= 2;

  snare = LoadSoundFile("data/se/snare.wav", 3, -1);
  drumRoll = LoadSoundFile("data/se/drmroll.wav", 3, -1);
  clash = LoadSoundFile("data/se/clash.wav", 3, -1);
  const int volume = VolumeLevel(GameSettings.seVolume);
  SetSoundVolume(volume, snare);
  SetSoundVolume(volume, drumRoll);
  SetSoundVolume(volume, clash);
}

// Run can end in the middle of a fade or with the clip area still narrowed, so both are put back
// for the next screen. The sounds are released one by one, as they are not images.
ResultScene::~ResultScene() {
  SetClipRect(0, 0, 640, 480);
  SetColorScale(255, 255, 255);
  ReleaseSound(snare, 0);
  ReleaseSound(drumRoll, 0);
  ReleaseSound(clash, 0);
  DeleteAllImages(0);
}

void ResultScene::DrawCircle(int x, int y, int radius) {
  SelectBlendMode(kBlendAlpha, 128);
  DrawCircleShape(x, y, radius, circleColour[colourIndex], 1);
  SelectBlendMode(kBlendNone, 0);
}

// Run adds 1 to the timer after drawing, so the new stage first sees t = 1.
void ResultScene::NextStage(int32_t next) {
  stage = next;
  stageTimer = 0;
}

void ResultScene::DrawStage() {
  const int32_t t = stageTimer;
  switch (stage) {
    case 0:
      DrawImage(372, 190, introRight[0][sheetCell], 0);
      DrawImage(135, 260, introLeft[0][sheetCell], 0);
      // Brightens from black in steps of 5 and reaches the full 255 at t = 51, where the stage
      // ends.
      SetColorScale(5 * t, 5 * t, 5 * t);
      if (t >= 51) NextStage(1);
      break;
    case 1:
      DrawImage(372, 190, introRight[0][sheetCell], 0);
      DrawImage(135, 260, introLeft[0][sheetCell], 0);
      if (t > 60) {
        NextStage(2);
        PlaySound(snare);
        // The roll is halted at the end of stage 4, just before the clash.
        StartSound(drumRoll, 3, 1);
      }
      break;
    case 2:
      DrawImage(375, 192, introRight[1][sheetCell], 0);
      DrawImage(116, 274, introLeft[1][sheetCell], 0);
      // The circle grows to radius 40 at t = 81, the fixed radius of the next stages.
      DrawCircle(450, 340, t / 2);
      if (t > 80) NextStage(3);
      break;
    case 3:
      DrawImage(366, 185, introRight[2][sheetCell], 0);
      DrawImage(116, 274, introLeft[1][sheetCell], 0);
      // Starts at y 340, where the circle grew, and rises 20 pixels a frame out of view.
      DrawCircle(450, 360 - 20 * t, 40);
      if (t > 60) NextStage(4);
      break;
    case 4:
      DrawImage(383, 190, introRight[3][sheetCell], 0);
      DrawImage(116, 274, introLeft[1][sheetCell], 0);
      // The circle stays above the picture until about t = 42, then drops on the left figure and
      // reaches y 380 at t = 61.
      DrawCircle(190, 20 * t - 840, 40);
      if (t > 60) {
        NextStage(5);
        HaltSound(drumRoll);
        PlaySound(clash);
      }
      break;
    case 5:
      DrawImage(383, 190, introRight[3][sheetCell], 0);
      // Four frames per cell. The stage ends at t = 23, which gives cell 5, the last of six, so a
      // longer stage would read past the array.
      DrawImage(6, 177, clashCells[t / 4], 0);
      if (t > 22) NextStage(6);
      break;
    default:  // 6, and 7 while the fade runs
      DrawImage(450 - gradeRightHalfWidth, 430 - gradeRightHeight, gradeRight[sheetCell], 0);
      DrawImage(190 - gradeLeftHalfWidth, 430 - gradeLeftHeight, gradeLeft[sheetCell], 0);
      if (grade == kTopGrade) {
        DrawImage(42, 50, caption[sheetCell], 0);
      } else {
        DrawImage(141, 40, caption[sheetCell], 1);
      }
      // The stage test lets the fade start once. Without it fadeStep would return to 1 each frame
      // and the fade would not end.
      if (stage == 6 && t > 200) {
        NextStage(7);
        fadeStep = 1;
      }
      break;
  }
}

int ResultScene::Run() {
  const int32_t result = LastGameResult.lastScore;
  // Unlocks are applied and saved before the animation, so skipping or quitting does not lose
  // them.
  unlockChanged = ApplyUnlocks(result) ? 1 : 0;
  if (unlockChanged) SaveUnlockProgress();
  HaltMusic();
  SetColorScale(0, 0, 0);

  while (ProcessMessage() == 0) {
    PollInput();
    if (IsKeyDown(1) == 1) return SceneId::Quit;
    // Skipping leads to the ranking even with the top grade. The ending is reached just by letting
    // the fade run out.
    if (InputState.pressed[LogicalButton::Jump]) {
      PlaySound(MenuSounds.decide);
      return SceneId::Ranking;
    }
    ClearDrawTarget();
    DrawFpsReadout();
    DrawTextFormatted(20, 450, white, "SCORE: %d", LastGameResult.lastScore);
    // Limits the stage to the band between y 40 and 440. The score line at y 450 lies outside it
    // and so is drawn first.
    SetClipRect(0, 40, 640, 440);
    DrawRectangle(0, 40, 640, 440, white, 1);
    DrawStage();
    if (fadeStep > 0) {
      // Falls from 245 at step 1 to 5 at step 25, then the scene ends before the scale could go
      // below 0.
      const int scale = 255 - 10 * fadeStep;
      SetColorScale(scale, scale, scale);
      ++fadeStep;
      if (fadeStep > 25) return grade == kTopGrade ? SceneId::Ending : SceneId::Ranking;
    }
    if (++colourIndex > 2) colourIndex = 0;
    ++stageTimer;
    // Counts 0 to 19 and shows each of the five cells for four frames.
    if (++cellCounter > 19) cellCounter = 0;
    sheetCell = cellCounter / 4;
    SetClipRect(0, 0, 640, 480);
    PresentFrame();
  }
  return SceneId::Quit;
}
