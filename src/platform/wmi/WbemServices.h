// WMI through COM, as far as the program asks it: a locator connects to a namespace and a query
// for the video controllers answers one object whose "AdapterRAM" is the display adapter's memory
// in bytes. The figure comes from the current GL renderer where the driver reports it; without it
// the query answers no object.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/win32/WinTypes.h"

enum : DWORD { COINIT_MULTITHREADED = 0x0, COINIT_APARTMENTTHREADED = 0x2 };
enum : DWORD { CLSCTX_INPROC_SERVER = 0x1 };
enum : DWORD {
  RPC_C_AUTHN_LEVEL_DEFAULT = 0,
  RPC_C_AUTHN_LEVEL_CALL = 3,
  RPC_C_IMP_LEVEL_IMPERSONATE = 3,
  RPC_C_AUTHN_WINNT = 10,
  RPC_C_AUTHZ_NONE = 0,
  EOAC_NONE = 0,
};
enum : LONG {
  WBEM_FLAG_RETURN_IMMEDIATELY = 0x10,
  WBEM_FLAG_FORWARD_ONLY = 0x20,
  WBEM_INFINITE = -1,
};
#define WBEM_S_FALSE ((HRESULT)1)

enum : uint16_t { VT_EMPTY = 0, VT_I4 = 3, VT_UI4 = 19 };
struct VARIANT {
  uint16_t vt = VT_EMPTY;
  union {
    LONG lVal;
    ULONG ulVal;
    UINT uintVal;
  };
};
HRESULT VariantClear(VARIANT* value);

struct CLSID {
  uint32_t id;
};
typedef CLSID IID;
extern const CLSID CLSID_WbemLocator;
extern const IID IID_IWbemLocator;

class IUnknown {
 public:
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  virtual ~IUnknown() = default;
};

class IWbemClassObject : public IUnknown {
 public:
  virtual HRESULT Get(const char* name, LONG flags, VARIANT* value, LONG* type, LONG* flavour) = 0;
};

class IEnumWbemClassObject : public IUnknown {
 public:
  virtual HRESULT Next(LONG timeout, ULONG count, IWbemClassObject** objects, ULONG* returned) = 0;
};

class IWbemServices : public IUnknown {
 public:
  virtual HRESULT ExecQuery(const char* language, const char* query, LONG flags, void* context,
                            IEnumWbemClassObject** result) = 0;
};

class IWbemLocator : public IUnknown {
 public:
  virtual HRESULT ConnectServer(const char* nameSpace, const char* user, const char* password,
                                const char* locale, LONG securityFlags, const char* authority,
                                void* context, IWbemServices** services) = 0;
};

HRESULT CoInitializeEx(void* reserved, DWORD model);
void CoUninitialize();
HRESULT CoInitializeSecurity(void* descriptor, LONG authServiceCount, void* authServices,
                             void* reserved1, DWORD authnLevel, DWORD impLevel, void* authList,
                             DWORD capabilities, void* reserved3);
HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, DWORD context, const IID& iid,
                         void** object);
HRESULT CoSetProxyBlanket(IUnknown* proxy, DWORD authnService, DWORD authzService,
                          const char* principal, DWORD authnLevel, DWORD impLevel, void* authInfo,
                          DWORD capabilities);

// The adapter memory the video-controller query reports, in bytes; none when the renderer does
// not say. Tests replace the renderer's answer (an empty optional in the override: no adapter
// figure; no override: the renderer).
std::optional<uint64_t> WMIAdapterMemoryBytes();
void WMISetAdapterMemoryForTesting(std::optional<std::optional<uint64_t>> bytes);
