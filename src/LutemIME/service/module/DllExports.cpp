// The four functions the module exports: what COM and regsvr32 call.
#include "service/engine/LoaderThreadTails.h"
#include "service/module/ClassFactorySlot.h"
#include "service/module/DllObjectCount.h"
#include "service/module/ServerRegistration.h"
#include "service/settings/LearningQueue.h"

STDAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
  return GetClassFactory(rclsid, riid, ppv);
}

STDAPI DllCanUnloadNow() {
  if (ModuleInUse()) return S_FALSE;
  JoinReleasedLoaderThreads();
  try {
    LearningQueue::Process().JoinEnded();
  } catch (...) {
    // No queue could be made, so no thread of it to join.
  }
  return S_OK;
}

STDAPI DllRegisterServer() { return RegisterServer(); }

STDAPI DllUnregisterServer() { return UnregisterServer(); }
