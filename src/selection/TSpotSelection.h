// Selections that stand for places rather than catalogued objects: a direction on the sky with
// the field to show around it, the field a zoom box left behind, and a point in space.
#pragma once

#include "selection/TSelection.h"

class TSpotSelection : public TSelection {
 public:
  static constexpr FourCharCode kClassID = 'SpSe';
  // Spherical position (longitude, latitude, radius) in the frame; fields in degrees, a value
  // of 0 or less for none.
  TSpotSelection(const TCartesian& spherical, SInt32 frameType, double firstField,
                 double secondField);
  // Everything but the centring flag, which starts false.
  TSpotSelection(const TSpotSelection& other);
  explicit TSpotSelection(LStream* stream);

  FourCharCode GetClassID() const override { return kClassID; }
  TSelection* Clone() const override { return new TSpotSelection(*this); }
  void WriteToStream(LStream& stream) const override;
  void WriteToValueList(TValueList& list, SInt32 entry) const override;
  void GetZoomField(TScene* scene, double& first, double& second) override;
  bool CanBeCentred() const override { return fCentring; }
  void GetPositionVector(TSituation* situation, TCartesian& out) override;
  void GetPositionInFrame(TSituation* situation, SInt32 frameType, TCartesian& out) override;
  FourCharCode GetObjectType() const override { return 'Zxxx'; }
  UInt32 GetKey(TSituation* situation) override;
  bool IsSameAs(const TSelection& other) const override;
  bool HasDescription(TSituation*) override { return false; }

  const TCartesian& GetSpherical() const { return fSpherical; }
  SInt32 GetFrameType() const { return fFrameType; }
  double GetFirstField() const { return fFirstField; }
  double GetSecondField() const { return fSecondField; }
  bool GetCentring() const { return fCentring; }
  void SetCentring(bool centring) { fCentring = centring; }

 private:
  TCartesian fSpherical{0, 0, 1};
  SInt32 fFrameType = 4;
  bool fCentring = false;
  double fFirstField = -1;
  double fSecondField = -1;
};

// Always at the centre of the view; keeps only the angles of the field it zoomed to.
class TZoomSelection : public TSelection {
 public:
  static constexpr FourCharCode kClassID = 'ZoSe';
  // A negative angle is stored as -1.
  TZoomSelection(double firstField, double secondField);
  TZoomSelection(const TZoomSelection& other);
  explicit TZoomSelection(LStream* stream);

  FourCharCode GetClassID() const override { return kClassID; }
  TSelection* Clone() const override { return new TZoomSelection(*this); }
  void WriteToStream(LStream& stream) const override;
  void WriteToValueList(TValueList& list, SInt32 entry) const override;
  void GetZoomField(TScene* scene, double& first, double& second) override;
  bool CanBeCentred() const override { return false; }
  // The scene's gaze; without a scene the vector is left as it is.
  void GetPositionVector(TSituation* situation, TCartesian& out) override;
  UInt32 GetKey(TSituation* situation) override;
  bool IsSameAs(const TSelection& other) const override;
  bool HasDescription(TSituation*) override { return false; }

  double GetFirstField() const { return fFirstField; }
  double GetSecondField() const { return fSecondField; }

 private:
  double fFirstField = -1;
  double fSecondField = -1;
};

// A point in space (AU, equatorial J2000) the observer can travel to, with an offset vector
// that is kept, saved and handed out.
class TSpotSelection3D : public TSelection {
 public:
  static constexpr FourCharCode kClassID = 'Sp3D';
  TSpotSelection3D(const TCartesian& position, const TCartesian& offset);
  TSpotSelection3D(const TSpotSelection3D& other);
  explicit TSpotSelection3D(LStream* stream);

  FourCharCode GetClassID() const override { return kClassID; }
  TSelection* Clone() const override { return new TSpotSelection3D(*this); }
  void WriteToStream(LStream& stream) const override;
  void WriteToValueList(TValueList& list, SInt32 entry) const override;
  bool CanBeCentred() const override { return false; }
  // Metres from the observer.
  double GetDistance(TSituation* situation) override;
  // The unit direction from the observer; (0, 0, 1) at the observer's own position.
  void GetPositionVector(TSituation* situation, TCartesian& out) override;
  bool GetOwnPosition(TCartesian& out, TSituation* situation) override;
  UInt32 GetKey(TSituation* situation) override;
  bool IsSameAs(const TSelection& other) const override;

  virtual void GetOffset(TCartesian& out) const { out = fOffset; }
  // The position less the observer's (not normalised); the observer at the origin without a
  // situation or location.
  virtual bool GetRelativePosition(TCartesian& out, TSituation* situation);

  const TCartesian& GetPosition() const { return fPosition; }

 private:
  TCartesian fPosition;
  TCartesian fOffset;
};
