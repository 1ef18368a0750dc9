/*
 * Reads and writes the display's gamma ramp through the X server's RandR extension, unless a test
 * ramp or a refusal has been set through PlatformScriptGammaRamp. That shared test state is
 * checked first by both calls. Otherwise each call opens its own connection with Connect and walks
 * the CRTCs of the first screen, asking each for its gamma size. It resamples between that size
 * and the 256-entry ramp, then closes the connection with Disconnect. A read stops at the first
 * CRTC it can read; a write goes to every CRTC and succeeds if any of them accepted it.
 */
#include "platform/win32/WinGamma.h"

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// While this is non-null, or sRefuse is set, both calls skip the X server entirely.
WORD* sScriptedRamp = nullptr;
bool sRefuse = false;

struct Display {
  xcb_connection_t* connection = nullptr;
  std::vector<xcb_randr_crtc_t> crtcs;
};

// A connection to the X server with the CRTCs of its first screen; none without RandR.
Display Connect() {
  Display d;
  // Without DISPLAY no connection is tried; the empty Display has no CRTCs, so both calls answer
  // FALSE.
  if (!std::getenv("DISPLAY")) return d;
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (!c || xcb_connection_has_error(c)) {
    if (c) xcb_disconnect(c);
    return d;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  xcb_randr_get_screen_resources_current_reply_t* resources =
      screen ? xcb_randr_get_screen_resources_current_reply(
                   c, xcb_randr_get_screen_resources_current(c, screen->root), nullptr)
             : nullptr;
  if (!resources) {
    xcb_disconnect(c);
    return d;
  }
  const xcb_randr_crtc_t* crtcs = xcb_randr_get_screen_resources_current_crtcs(resources);
  d.crtcs.assign(crtcs, crtcs + xcb_randr_get_screen_resources_current_crtcs_length(resources));
  // xcb hands back a malloc'd reply, so the CRTC ids are copied out before it is freed.
  std::free(resources);
  d.connection = c;
  return d;
}

void Disconnect(Display& d) {
  if (d.connection) xcb_disconnect(d.connection);
  d.connection = nullptr;
}

int GammaSize(Display& d, xcb_randr_crtc_t crtc) {
  xcb_randr_get_crtc_gamma_size_reply_t* r = xcb_randr_get_crtc_gamma_size_reply(
      d.connection, xcb_randr_get_crtc_gamma_size(d.connection, crtc), nullptr);
  // A failed reply gives size 0, which both callers skip.
  const int size = r ? r->size : 0;
  std::free(r);
  return size;
}

}  // namespace

void PlatformScriptGammaRamp(WORD* ramp, bool refuse) {
  sScriptedRamp = ramp;
  sRefuse = refuse;
}

BOOL GetDeviceGammaRamp(HDC, void* ramp) {
  if (!ramp) return FALSE;
  auto* out = static_cast<WORD*>(ramp);
  if (sScriptedRamp || sRefuse) {
    if (sRefuse) return FALSE;
    std::memcpy(out, sScriptedRamp, 3 * 256 * sizeof(WORD));
    return TRUE;
  }
  Display d = Connect();
  BOOL ok = FALSE;
  for (xcb_randr_crtc_t crtc : d.crtcs) {
    const int size = GammaSize(d, crtc);
    // At least two entries are needed, because the resampling divides by size - 1.
    if (size < 2) continue;
    xcb_randr_get_crtc_gamma_reply_t* r = xcb_randr_get_crtc_gamma_reply(
        d.connection, xcb_randr_get_crtc_gamma(d.connection, crtc), nullptr);
    if (!r) continue;
    // Entry i of the 256-entry ramp takes CRTC entry i*(size-1)/255: with size 1024, i=1 reads
    // entry 4 and i=255 reads entry 1023.
    const WORD* channels[3] = {xcb_randr_get_crtc_gamma_red(r), xcb_randr_get_crtc_gamma_green(r),
                               xcb_randr_get_crtc_gamma_blue(r)};
    // Resampled to 256 entries.
    for (int c = 0; c < 3; ++c)
      for (int i = 0; i < 256; ++i) out[c * 256 + i] = channels[c][i * (size - 1) / 255];
    std::free(r);
    ok = TRUE;
    break;
  }
  Disconnect(d);
  return ok;
}

BOOL SetDeviceGammaRamp(HDC, const void* ramp) {
  if (!ramp) return FALSE;
  const auto* in = static_cast<const WORD*>(ramp);
  if (sScriptedRamp || sRefuse) {
    if (sRefuse) return FALSE;
    std::memcpy(sScriptedRamp, in, 3 * 256 * sizeof(WORD));
    return TRUE;
  }
  Display d = Connect();
  BOOL ok = FALSE;
  for (xcb_randr_crtc_t crtc : d.crtcs) {
    const int size = GammaSize(d, crtc);
    if (size < 2) continue;
    std::vector<WORD> channels[3];
    for (int c = 0; c < 3; ++c) {
      channels[c].resize(size_t(size));
      // The other way round, CRTC entry i takes ramp entry i*255/(size-1): with size 1024, i=4
      // reads entry 0, i=5 reads entry 1 and i=1023 reads entry 255.
      for (int i = 0; i < size; ++i) channels[c][size_t(i)] = in[c * 256 + i * 255 / (size - 1)];
    }
    xcb_void_cookie_t cookie = xcb_randr_set_crtc_gamma_checked(
        d.connection, crtc, WORD(size), channels[0].data(), channels[1].data(), channels[2].data());
    // The checked request makes errors come back per CRTC, so one CRTC that refuses does not stop
    // the others from being written.
    if (xcb_generic_error_t* e = xcb_request_check(d.connection, cookie))
      std::free(e);
    else
      ok = TRUE;
  }
  Disconnect(d);
  return ok;
}
