/*
 * Waits by polling TickCount until the target tick is reached. When it runs on Qt's thread, it
 * lets Qt process non-input events in the meantime.
 */
#include "platform/quicktime/QTDelay.h"

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <thread>

#include "platform/quicktime/QTQuickDraw.h"

void Delay(UInt32 ticks, UInt32* finalTicks) {
  const UInt32 end = TickCount() + ticks;
  QCoreApplication* app = QCoreApplication::instance();
  const bool onQt = app && QThread::currentThread() == app->thread();
  for (UInt32 now = TickCount(); now < end; now = TickCount()) {
    // Converts the remaining ticks to milliseconds plus one: 3 ticks give 3000/60 + 1 = 51 ms.
    // Each sleep is capped at 5 ms.
    const int ms = int((end - now) * 1000 / 60) + 1;
    if (onQt) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 5)));
  }
  if (finalTicks) *finalTicks = TickCount();
}
