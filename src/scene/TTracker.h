// A mouse drag from press to release: Track polls the pointer until the primary button is let
// go and hands each constrained position to Move, optionally drawing exclusive-or feedback
// between the start point and the pointer. Trackers live on the stack of a click handler.
#pragma once

#include "graphics/QDColour.h"
#include "utilities/FGeometry.h"

class LPane;
class TScene;

class TTracker {
 public:
  TTracker(QDPoint start, LPane* view);
  virtual ~TTracker();
  TTracker(const TTracker&) = delete;
  TTracker& operator=(const TTracker&) = delete;

  // Trackers that draw through OpenGL draw their feedback here; nothing in the base.
  virtual void DrawOverlay(TScene* scene);
  virtual void Begin() = 0;
  // The to point may be changed by the tracker.
  virtual void Move(QDPoint from, QDPoint& to, bool moved) = 0;
  virtual void End();
  // Limits the point to the view's port frame.
  virtual void ConstrainPoint(QDPoint from, QDPoint& to);
  virtual bool WantsFeedback();
  virtual void DrawFeedback(QDPoint from, QDPoint to);
  virtual void DrawFeedbackLabel(QDPoint from, QDPoint to);
  virtual bool IsClick();
  // Black while the scene prints, else the feedback colour.
  virtual void SetFeedbackColour(TScene* scene);
  virtual void SetFeedbackFont(SInt16 size);

  // Runs the drag to the release.
  void Track();

 protected:
  // One polling step of Track.
  void Step();
  QDPoint StartPoint() const;

  FPoint fStart;
  LPane* fView;
  QDPoint fLastDrawn{-1, -1};
  QDPoint fPrevious{-1, -1};
  bool fFeedbackHidden = true;
  QDPoint fCurrent;
};

// The colour of drag feedback (the preference's factory value until the preferences hold it).
QDColour TrackerFeedbackColour();
