// An outline collected from the drawing facade's pen moves, filled or framed in one colour.
// Creating a polygon makes it the facade's recording polygon: until it is closed, the facade's
// moves, line-tos and lines add points to it instead of drawing.
#pragma once

#include "framework/core/TArray.h"
#include "graphics/FColour.h"
#include "utilities/FGeometry.h"

class TPolygon;

// The vertex record handed to the tessellator: the coordinates first.
struct TessVertex {
  double x;
  double y;
  double z;
  TPolygon* owner;
  SInt32 index;  // 1-based; -1 for points the tessellator makes
};

class TPolygon {
 public:
  TPolygon();
  virtual ~TPolygon();

  // The facade records no more into this polygon.
  void Close();
  // Appends unless the point equals the last one appended.
  void AddPoint(const FPoint& point);
  void AppendPoint(const FPoint& point);
  void SetReferencePoint(const FPoint& point);
  bool HasReferencePoint() const { return fHasReferencePoint; }
  const FPoint& GetReferencePoint() const { return fReferencePoint; }
  // One record per point, in order or reversed; false when it cannot be allocated.
  bool BuildTessVertices(bool forward);
  const TessVertex* GetTessVertices() const { return fTessVertices; }
  SInt32 GetTessVertexCount() const { return fTessVertexCount; }
  // Lines between consecutive points and from the first to the last; nothing below 2 points.
  void Frame(const FColour& colour, float width);
  // Fills through OpenGL, the printing context or the port; nothing below 3 points.
  void Fill(const FColour& colour);

  SInt32 GetCount() const { return fPoints.GetCount(); }
  // 1-based.
  const FPoint& PointAt(SInt32 index) const { return fPoints.ItemAt(index); }
  TArray<FPoint>& Points() { return fPoints; }
  const FColour& GetFillColour() const { return fFillColour; }

 private:
  TArray<FPoint> fPoints;
  FPoint fLastPoint;
  bool fHasReferencePoint = false;
  FPoint fReferencePoint;
  FColour fFillColour;
  TessVertex* fTessVertices = nullptr;
  SInt32 fTessVertexCount = 0;
};
