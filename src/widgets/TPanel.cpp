/*
 * Builds a panel from a stream or from pane and view records.
 */
#include "widgets/TPanel.h"

TPanel::TPanel(LStream* stream) : LView(stream) {}

TPanel::TPanel(const SPaneRecord& pane, const SViewRecord& view) : LView(pane, view) {}
