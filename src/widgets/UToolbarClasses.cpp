/*
 * Registers nine classes with the class registry: the theme attachment, the LCD, location,
 * field-of-view and gaze-direction read-outs, the toolbar views and the field-of-view unit dialog.
 * Each goes under the kClassID constant its own class defines, so the ids are kept with the
 * classes rather than here.
 */
#include "widgets/UToolbarClasses.h"

#include "application/TThemeAttachment.h"
#include "framework/core/URegistrar.h"
#include "widgets/TFOVDisplay.h"
#include "widgets/TGazeDirectionDisplay.h"
#include "widgets/TLCDDisplay.h"
#include "widgets/TLocationDisplay.h"
#include "widgets/TQXToolbarView.h"
#include "widgets/TUnitDialog.h"

void RegisterToolbarClasses() {
  RegisterClass<TThemeAttachment>(TThemeAttachment::kClassID);
  RegisterClass<TLCDDisplay>(TLCDDisplay::kClassID);
  RegisterClass<TLocationDisplay>(TLocationDisplay::kClassID);
  RegisterClass<TFOVDisplay>(TFOVDisplay::kClassID);
  RegisterClass<TGazeDirectionDisplay>(TGazeDirectionDisplay::kClassID);
  RegisterClass<TToolbarView>(TToolbarView::kClassID);
  RegisterClass<TQXToolbarView>(TQXToolbarView::kClassID);
  RegisterClass<TTimeToolbar>(TTimeToolbar::kClassID);
  RegisterClass<TFOVUnitDialog>(TFOVUnitDialog::kClassID);
}
