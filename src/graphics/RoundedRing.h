// The smooth rounded outline through the four projected corners of a frame: built by repeated
// corner cutting (more cuts for larger shapes), filled as a fan around a centre and framed as a
// closed line, with OpenGL or through the facade and the line clipper.
#pragma once

#include "graphics/QDColour.h"
#include "platform/quicktime/MacTypes.h"
#include "utilities/FGeometry.h"

class RoundedRing {
 public:
  struct Point {
    float v;
    float h;
    Point* next;
  };

  RoundedRing() = default;
  ~RoundedRing() { Clear(); }
  RoundedRing(const RoundedRing&) = delete;
  RoundedRing& operator=(const RoundedRing&) = delete;

  // The ring P0 -> P1 -> P2 -> P3, cut 0 to 5 times by its size; false (an empty ring) when a
  // point cannot be allocated.
  bool Build(const FPoint& p0, const FPoint& p1, const FPoint& p2, const FPoint& p3);
  // Inserts the far cut after the point and answers the point's new position (the near cut).
  FPoint CutCorner(Point* point);
  void Fill(const QDColour& colour, float centreV, float centreH, double alpha);
  void Frame(const QDColour& colour, double alpha);
  void Clear();

  Point* GetFirst() const { return fFirst; }
  SInt32 GetLevel() const { return fLevel; }
  SInt32 CountPoints() const;

 private:
  Point* fFirst = nullptr;
  SInt32 fLevel = 0;
};

// Builds the ring through the corners, fills it when asked, then frames it when asked.
void DrawRoundedQuad(bool frameIt, const QDColour& frameColour, bool fillIt,
                     const QDColour& fillColour, const FPoint& p0, const FPoint& p1,
                     const FPoint& p2, const FPoint& p3, const FPoint& centre, double alpha);
