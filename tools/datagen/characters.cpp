// Jointed drawing of the characters: capsules for limbs, ellipses for body and head, outlined.
#include "tools/datagen/characters.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Draws a jointed figure from a Pose of angles and face choices, with Poru and Kane supplying the
// colours and the kind of ears. DrawCharacter works in figure units with y pointing down, and
// Frame converts them to canvas pixels. The helpers ending in U take points in units and return
// Shapes in pixels, which Part hands on to Draw. Layering comes from call order alone: back arm
// and leg, body, front leg, head and face, then the front arm.
const Character& Poru() {
  static const Character c{Rgb(38, 186, 196),
                           Rgb(132, 232, 226),
                           Rgb(255, 205, 64),
                           Rgb(236, 150, 40),
                           Rgb(255, 221, 190),
                           Rgb(120, 72, 40),
                           Rgb(250, 84, 92),
                           Rgb(30, 38, 72),
                           Rgb(34, 44, 82),
                           Rgb(255, 255, 255),
                           false};
  return c;
}

const Character& Kane() {
  // The values go by position, so a change to the field order of Character must be made here and
  // in Poru alike. The object is built on the first call and shared by later ones.
  static const Character c{Rgb(255, 122, 178),
                           Rgb(255, 196, 222),
                           Rgb(150, 118, 255),
                           Rgb(104, 78, 214),
                           Rgb(255, 224, 200),
                           Rgb(64, 40, 90),
                           Rgb(60, 74, 170),
                           Rgb(46, 26, 70),
                           Rgb(44, 34, 84),
                           Rgb(255, 240, 120),
                           true};
  return c;
}

namespace {

// Positions go through X and Y, while lengths are multiplied by s alone. With ox = 100 and s = 2,
// u = 7.5 lands at 115.
struct Frame {
  Canvas& canvas;
  float ox, oy, s;
  float X(float u) const { return ox + u * s; }
  float Y(float v) const { return oy + v * s; }
};

struct P {
  float x, y;
};

// Angle 0 points straight down and positive angles swing towards +x, so a quarter turn gives (1,
// 0).
P Dir(float a) { return P{std::sin(a), std::cos(a)}; }

// Positive angles turn clockwise on screen, since y points down. That moves a point above the
// pivot towards +x, but a point below it away from +x, the opposite of Dir.
P Rotate(P p, P about, float a) {
  float c = std::cos(a), sn = std::sin(a);
  float dx = p.x - about.x, dy = p.y - about.y;
  return P{about.x + dx * c - dy * sn, about.y + dx * sn + dy * c};
}

// Expects a shape already in pixels; the outline is in pixels too and isn't scaled here.
void Part(Frame& f, const Shape& unitShape, const Paint& paint, float outline, Color outlineColor) {
  Draw(f.canvas, unitShape, paint, outline, outlineColor);
}

Shape CapsuleU(Frame& f, P a, P b, float r) {
  return Capsule(f.X(a.x), f.Y(a.y), f.X(b.x), f.Y(b.y), r * f.s);
}
Shape EllipseU(Frame& f, P c, float rx, float ry) {
  return Ellipse(f.X(c.x), f.Y(c.y), rx * f.s, ry * f.s);
}
Shape CircleU(Frame& f, P c, float r) { return Circle(f.X(c.x), f.Y(c.y), r * f.s); }

// A stroked arc as a shape (for closed eyes, smiles and brows).
Shape ArcU(Frame& f, P c, float r, float a0, float a1, float width) {
  // Nine points give eight straight pieces. Angles start at +x and run clockwise on screen, so a
  // range around pi / 2 makes a cup and one around 1.5 pi an arch.
  std::vector<P> pts;
  for (int i = 0; i <= 8; ++i) {
    float a = a0 + (a1 - a0) * i / 8;
    pts.push_back(P{f.X(c.x + r * std::cos(a)), f.Y(c.y + r * std::sin(a))});
  }
  // Serves as the capsule radius, so the stroke is twice this thick.
  float w = width * f.s;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (P p : pts) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  // The points are captured by value, as the shape is used after this function has returned.
  return Shape{[pts, w](float x, float y) {
                 float d = 1e9f;
                 for (size_t i = 0; i + 1 < pts.size(); ++i)
                   d = std::min(
                       d, CapsuleSdf(x, y, pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, w));
                 return d;
               },
               x0 - w, y0 - w, x1 + w, y1 + w};
}

Paint Shaded(Frame& f, P c, float r, Color base) {
  // The light sits up and to the left of the centre by about 0.64r. The far edge of a circle is
  // then 1.64r away, so a gradient of 1.7r spans the whole part without reaching its darkest tone.
  return RadialGradient(f.X(c.x - r * 0.4f), f.Y(c.y - r * 0.5f), r * 1.7f * f.s,
                        Scale(base, 1.12f), Scale(base, 0.82f));
}

// Both segments as one shape, so no outline runs across the bend.
void Limb(Frame& f, P a, P b, P c, float r, Color color, float outline, Color oc) {
  // The lower segment is slightly thinner. The smaller of two distances is the union of both
  // shapes, and the joined box must hold both.
  Shape upper = CapsuleU(f, a, b, r), lower = CapsuleU(f, b, c, r * 0.92f);
  Shape limb{
      [upper, lower](float x, float y) { return std::min(upper.sdf(x, y), lower.sdf(x, y)); },
      std::min(upper.x0, lower.x0), std::min(upper.y0, lower.y0), std::max(upper.x1, lower.x1),
      std::max(upper.y1, lower.y1)};
  Part(f, limb, Solid(color), outline, oc);
}

}  // namespace

void DrawCharacter(Canvas& canvas, const Character& who, const Pose& pose, float x, float y,
                   float scale) {
  Frame f{canvas, x, y, scale};
  // An outline of 1.7 units, but at least one pixel: at scale 0.5 it would be 0.85 and is raised
  // to 1.
  float ol = std::max(1.0f, 1.7f * scale);
  Color oc = who.outline;
  float base = -pose.lift;
  // lift raises the whole figure, while crouch lowers the hip and what hangs from it. The legs
  // don't shorten by themselves, so a pose that crouches has to bend the knees to keep the feet in
  // place.
  P hip{0, base - 22 + pose.crouch};
  // Neck and shoulders swing around the hip with the lean. The legs start from the hip unrotated,
  // so leaning doesn't move the feet.
  P neck = Rotate(P{0, hip.y - 22}, hip, pose.lean);
  P shoulderF = Rotate(P{7.5f, hip.y - 19}, hip, pose.lean);
  P shoulderB = Rotate(P{-7.5f, hip.y - 19}, hip, pose.lean);

  auto arm = [&](P shoulder, float a, float elbowBend, Color coat, bool front) {
    P d1 = Dir(a);
    P elbow{shoulder.x + d1.x * 10, shoulder.y + d1.y * 10};
    // The arm angle is absolute, not relative to the lean, and the bend is added to it. With angle
    // 0 and a bend of pi / 2 the elbow hangs 10 units below the shoulder and the hand is 9 units
    // towards +x.
    P d2 = Dir(a + elbowBend);
    P hand{elbow.x + d2.x * 9, elbow.y + d2.y * 9};
    Limb(f, shoulder, elbow, hand, 3.6f, coat, ol, oc);
    if (front && pose.blaster) {
      // The barrel continues the line of the forearm. It is drawn before the hand, which then
      // covers its near end.
      P tip{hand.x + d2.x * 9, hand.y + d2.y * 9};
      Part(f, CapsuleU(f, hand, tip, 3.2f), Solid(who.hood), ol, oc);
      Part(f, CircleU(f, tip, 3.4f), Solid(who.hoodLight), ol, oc);
      Part(f, CircleU(f, P{tip.x - 0.8f, tip.y - 0.8f}, 1.2f), Solid(Rgb(255, 255, 255)), 0, oc);
    }
    Part(f, CircleU(f, hand, 4.0f), Solid(who.skin), ol, oc);
  };
  auto leg = [&](float a, float knee, Color boots, P from) {
    P d1 = Dir(a);
    P k{from.x + d1.x * 10.5f, from.y + d1.y * 10.5f};
    // The knee is subtracted where the elbow is added, so a positive value swings the shin away
    // from +x.
    P d2 = Dir(a - knee);
    P foot{k.x + d2.x * 10, k.y + d2.y * 10};
    Limb(f, from, k, foot, 4.2f, Scale(who.coatDark, 0.75f), ol, oc);
    // The foot follows half of the shin's angle. The minus sign is needed because Rotate turns the
    // opposite way to Dir: a shin angle of 0.6 turns the toe by -0.3, which lifts it.
    P toe = Rotate(P{foot.x + 4.5f, foot.y + 0.5f}, foot, -(a - knee) * 0.5f);
    Part(f, CapsuleU(f, P{foot.x - 1.5f, foot.y}, toe, 4.0f), Solid(boots), ol, oc);
  };

  // Back limbs, in a darker shade.
  arm(shoulderB, pose.backArm, pose.backElbow, Scale(who.coat, 0.8f), false);
  leg(pose.backLeg, pose.backKnee, Scale(who.boots, 0.8f), P{hip.x - 3, hip.y});
  // Body: a rounded raincoat.
  P bodyC = Rotate(P{0.5f, hip.y - 9}, hip, pose.lean);
  // Drawn over the back limbs, so it hides where they join the body.
  Part(f, EllipseU(f, bodyC, 12.5f, 14.5f), Shaded(f, bodyC, 14, who.coat), ol, oc);
  P button1 = Rotate(P{5, hip.y - 12}, hip, pose.lean),
    button2 = Rotate(P{5.5f, hip.y - 5}, hip, pose.lean);
  Part(f, CircleU(f, button1, 1.5f), Solid(who.trim), 0, oc);
  Part(f, CircleU(f, button2, 1.5f), Solid(who.trim), 0, oc);
  leg(pose.frontLeg, pose.frontKnee, who.boots, P{hip.x + 3, hip.y});

  // Head: hood behind, face, hair, eyes, mouth.
  P headC = Rotate(P{neck.x + 2, neck.y - 21}, neck, pose.headTilt);
  float tilt = pose.lean + pose.headTilt;
  // Places an offset from the head centre, turned by lean and tilt together, so the features keep
  // their arrangement. Positions turn, but the ellipses themselves keep upright axes.
  auto H = [&](float u, float v) { return Rotate(P{headC.x + u, headC.y + v}, headC, tilt); };
  // Ears come before the hood, which then covers their bases.
  if (who.catEars) {
    for (float side : {-1.0f, 1.0f}) {
      // The sign mirrors the ears around u = -1, the centre of the hood: the tips are at -21 and
      // 19.
      P a = H(side * 10 - 1, -18), b = H(side * 20 - 1, -28), c = H(side * 19 - 1, -10);
      Part(f, Polygon({f.X(a.x), f.Y(a.y), f.X(b.x), f.Y(b.y), f.X(c.x), f.Y(c.y)}),
           Solid(who.hood), ol, oc);
    }
  } else {
    for (float side : {-1.0f, 1.0f})
      Part(f, CircleU(f, H(side * 13 - 1, -19), 6.5f), Solid(who.hoodLight), ol, oc);
  }
  Part(f, EllipseU(f, H(-1, 0), 25, 23), Shaded(f, H(-1, 0), 24, who.hood), ol, oc);
  // The face is shifted from the hood's centre towards +x, which makes the head look that way.
  P faceC = H(3, 3);
  Part(f, EllipseU(f, faceC, 18.5f, 16.5f), Shaded(f, faceC, 18, who.skin), ol * 0.8f, oc);
  // Fringe.
  Part(f, EllipseU(f, H(1, -10), 17, 7.5f), Solid(who.hair), 0, oc);
  Part(f, CircleU(f, H(11, -8), 5), Solid(who.hair), 0, oc);
  Part(f, CircleU(f, H(-8, -7), 5.5f), Solid(who.hair), 0, oc);

  P eyeL = H(-2, 3), eyeR = H(11, 3);
  for (P e : {eyeL, eyeR}) {
    switch (pose.eyes) {
      // These three share one eye; the brows after the switch tell Determined and Sad apart.
      case Eyes::Open:
      case Eyes::Determined:
      case Eyes::Sad:
        Part(f, EllipseU(f, e, 3.0f, 4.4f), Solid(who.eyes), 0, oc);
        Part(f, CircleU(f, P{e.x + 0.9f, e.y - 1.6f}, 1.3f), Solid(Rgb(255, 255, 255)), 0, oc);
        break;
      case Eyes::Surprised:
        Part(f, CircleU(f, e, 3.6f), Solid(Rgb(255, 255, 255)), 0.9f * ol, who.eyes);
        Part(f, CircleU(f, e, 1.6f), Solid(who.eyes), 0, oc);
        break;
      case Eyes::Happy:
        // An arch over the top of the circle. The centre is moved down so that the stroke lands
        // near the eye position; Closed does the reverse with a cup.
        Part(f, ArcU(f, P{e.x, e.y + 1.5f}, 3.2f, float(M_PI) * 1.1f, float(M_PI) * 1.9f, 1.0f),
             Solid(who.eyes), 0, oc);
        break;
      case Eyes::Closed:
        Part(f, ArcU(f, P{e.x, e.y - 1.5f}, 3.2f, float(M_PI) * 0.15f, float(M_PI) * 0.85f, 1.0f),
             Solid(who.eyes), 0, oc);
        break;
    }
    // The brow drops towards +x here and rises towards +x for Sad. Both eyes get the same slope,
    // not a mirrored one.
    if (pose.eyes == Eyes::Determined)
      Part(f, CapsuleU(f, P{e.x - 3.5f, e.y - 7.5f}, P{e.x + 3, e.y - 5.5f}, 0.9f), Solid(who.hair),
           0, oc);
    if (pose.eyes == Eyes::Sad)
      Part(f, CapsuleU(f, P{e.x - 3.5f, e.y - 5.5f}, P{e.x + 3, e.y - 7.5f}, 0.9f), Solid(who.hair),
           0, oc);
  }
  if (pose.blush) {
    // Translucent, so the shading of the skin shows through.
    Color pink = Rgb(255, 130, 150, 0.55f);
    Part(f, EllipseU(f, H(-6, 9), 3.2f, 1.9f), Solid(pink), 0, oc);
    Part(f, EllipseU(f, H(16, 9), 3.0f, 1.9f), Solid(pink), 0, oc);
  }
  P m = H(5, 11);
  Color mouthC = Rgb(120, 30, 40);
  switch (pose.mouth) {
    case Mouth::Smile:
      // A cup with its centre above the mouth position. Frown is an arch with its centre below it.
      Part(f, ArcU(f, P{m.x, m.y - 2}, 3, float(M_PI) * 0.15f, float(M_PI) * 0.85f, 0.8f),
           Solid(mouthC), 0, oc);
      break;
    case Mouth::Grin:
      // A triangle with its tip down, and a small tongue drawn over it.
      Part(f,
           Polygon({f.X(m.x - 4.5f), f.Y(m.y - 1), f.X(m.x + 4.5f), f.Y(m.y - 1), f.X(m.x),
                    f.Y(m.y + 4)}),
           Solid(mouthC), 0, oc);
      Part(f, EllipseU(f, P{m.x, m.y + 2}, 2, 1.1f), Solid(Rgb(255, 120, 130)), 0, oc);
      break;
    case Mouth::Open:
      Part(f, EllipseU(f, P{m.x, m.y + 0.5f}, 2.8f, 3.4f), Solid(mouthC), 0, oc);
      Part(f, EllipseU(f, P{m.x, m.y + 2}, 1.8f, 1.2f), Solid(Rgb(255, 120, 130)), 0, oc);
      break;
    case Mouth::Frown:
      Part(f, ArcU(f, P{m.x, m.y + 2.5f}, 3, float(M_PI) * 1.2f, float(M_PI) * 1.8f, 0.8f),
           Solid(mouthC), 0, oc);
      break;
    case Mouth::Small:
      Part(f, CircleU(f, m, 1.5f), Solid(mouthC), 0, oc);
      break;
    case Mouth::Flat:
      Part(f, CapsuleU(f, P{m.x - 2.5f, m.y}, P{m.x + 2.5f, m.y}, 0.7f), Solid(mouthC), 0, oc);
      break;
  }
  if (pose.tear)
    Part(f, EllipseU(f, H(-3, 10), 1.6f, 2.6f), Solid(Rgb(120, 200, 255)), 0.6f * ol,
         Rgb(40, 110, 200));
  if (pose.sweat)
    Part(f, EllipseU(f, H(20, -4), 1.8f, 3.0f), Solid(Rgb(160, 220, 255)), 0.6f * ol,
         Rgb(40, 110, 200));

  // Drawn last so that the arm, and the blaster if the pose has one, pass in front of body and
  // face.
  arm(shoulderF, pose.frontArm, pose.frontElbow, who.coat, true);
}
