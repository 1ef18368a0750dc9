/*
 * Keeps the handler typed as TInfoLH for the line templates.
 */
#include "selection/TInfoLayer.h"

#include "selection/TInfoLH.h"

TInfoLayer::TInfoLayer(TSituation* situation, TInfoLH* handler)
    : TLayer(situation, handler), fInfoHandler(handler) {}
