/*
 * One registry entry: TDataBrowser under the id 'Tdbr'.
 */
#include "widgets/UBrowserClasses.h"

#include "framework/core/URegistrar.h"
#include "widgets/TDataBrowser.h"

void RegisterBrowserClasses() {
  RegisterClass<TDataBrowser>('Tdbr');
}
