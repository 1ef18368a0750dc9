/*
 * The planet data interface owns the database streams it is given and deletes each one when it is
 * destroyed.
 */
#include "planets/TPlanetLH.h"

#include "framework/core/LFileStream.h"

TPlanetDI::~TPlanetDI() {
  for (LFileStream* stream : fStreams) delete stream;
}

void TPlanetDI::AddDatabaseStream(LFileStream* stream) {
  if (stream) fStreams.push_back(stream);
}
