/*
 * Answers the COM calls a WMI adapter-memory lookup makes. CoCreateInstance yields a locator only
 * for the locator class and interface ids. The locator connects only to ROOT\CIMV2, and its
 * services accept only the exact video-controller WQL query. The list that query returns hands out
 * at most one object, whose AdapterRAM is the figure taken when the query ran. Every object starts
 * with one reference owned by the caller and deletes itself when Release brings the count to zero.
 * The COM initialisation calls do nothing and succeed.
 */
#include "platform/wmi/WbemServices.h"

#include <cstring>
#include <string>

#include "platform/wmi/WbemAdapterMemory.h"

const CLSID CLSID_WbemLocator = {0x4590F811};
const IID IID_IWbemLocator = {0xDC12A687};

namespace {

// An empty outer optional means the renderer is asked. An override holding an empty inner optional
// makes the query answer no object.
std::optional<std::optional<uint64_t>> sOverride;

// Objects live as long as their references.
template <class Base>
class TCounted : public Base {
 public:
  ULONG AddRef() override { return ++fReferences; }
  // Deletes once the count reaches zero; the object must not be touched after the Release that
  // returns 0.
  ULONG Release() override {
    ULONG left = --fReferences;
    if (left == 0) delete this;
    return left;
  }

 private:
  ULONG fReferences = 1;
};

class TVideoController : public TCounted<IWbemClassObject> {
 public:
  explicit TVideoController(uint64_t bytes) : fBytes(bytes) {}
  HRESULT Get(const char* name, LONG, VARIANT* value, LONG*, LONG*) override {
    if (!name || !value || std::strcmp(name, "AdapterRAM") != 0) return E_INVALIDARG;
    // The property is an unsigned 32-bit count of bytes; larger memories report its maximum.
    value->vt = VT_UI4;
    // 8 GiB, for example, reports 0xFFFFFFFF.
    value->ulVal = fBytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : ULONG(fBytes);
    return S_OK;
  }

 private:
  uint64_t fBytes;
};

class TControllerList : public TCounted<IEnumWbemClassObject> {
 public:
  explicit TControllerList(std::optional<uint64_t> bytes) : fBytes(bytes) {}
  HRESULT Next(LONG, ULONG count, IWbemClassObject** objects, ULONG* returned) override {
    if (!objects || !returned) return E_INVALIDARG;
    *returned = 0;
    // fBytes is cleared after the first object, so every later call ends the list. With no figure,
    // the list is empty from the start.
    if (count == 0 || !fBytes) return WBEM_S_FALSE;
    objects[0] = new TVideoController(*fBytes);
    fBytes.reset();
    *returned = 1;
    return S_OK;
  }

 private:
  std::optional<uint64_t> fBytes;
};

class TServices : public TCounted<IWbemServices> {
 public:
  HRESULT ExecQuery(const char* language, const char* query, LONG, void*,
                    IEnumWbemClassObject** result) override {
    if (!result || !language || !query || std::strcmp(language, "WQL") != 0) return E_INVALIDARG;
    // The query must match exactly, case included.
    if (std::strcmp(query, "SELECT * FROM Win32_VideoController") != 0) return E_FAIL;
    *result = new TControllerList(WMIAdapterMemoryBytes());
    return S_OK;
  }
};

class TLocator : public TCounted<IWbemLocator> {
 public:
  HRESULT ConnectServer(const char* nameSpace, const char*, const char*, const char*, LONG,
                        const char*, void*, IWbemServices** services) override {
    if (!services || !nameSpace || std::strcmp(nameSpace, "ROOT\\CIMV2") != 0) return E_FAIL;
    *services = new TServices;
    return S_OK;
  }
};

}  // namespace

HRESULT VariantClear(VARIANT* value) {
  if (value) value->vt = VT_EMPTY;
  return S_OK;
}

HRESULT CoInitializeEx(void*, DWORD) {
  return S_OK;
}
void CoUninitialize() {}
HRESULT CoInitializeSecurity(void*, LONG, void*, void*, DWORD, DWORD, void*, DWORD, void*) {
  return S_OK;
}

HRESULT CoCreateInstance(const CLSID& clsid, IUnknown*, DWORD, const IID& iid, void** object) {
  if (!object) return E_INVALIDARG;
  *object = nullptr;
  // Only the numeric ids are compared.
  if (clsid.id != CLSID_WbemLocator.id || iid.id != IID_IWbemLocator.id) return E_FAIL;
  *object = static_cast<IWbemLocator*>(new TLocator);
  return S_OK;
}

HRESULT CoSetProxyBlanket(IUnknown* proxy, DWORD, DWORD, const char*, DWORD, DWORD, void*, DWORD) {
  return proxy ? S_OK : E_INVALIDARG;
}

std::optional<uint64_t> WMIAdapterMemoryBytes() {
  // A set override wins even when it holds no figure.
  if (sOverride) return *sOverride;
  return RendererVideoMemoryBytes();
}

void WMISetAdapterMemoryForTesting(std::optional<std::optional<uint64_t>> bytes) {
  sOverride = bytes;
}
