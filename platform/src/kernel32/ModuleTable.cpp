/*
 * Keeps the process's modules in one table keyed by each image's start address, holding the
 * dynamic loader handle, the reported path, a load count, the entry point and any resources. Load
 * resolves a name to a system library or to a host file, opens it with dlopen and counts repeated
 * loads against a single loader reference. Free runs the detach notification on the last release,
 * and Unload drops the record unless the image stays mapped. Images may register entry points and
 * resources before Load sees them, under the same key. Table changes happen under the recursive
 * loader lock; LoadSystemLibrary and Unload take no lock and are reached from callers that hold
 * it.
 */
#include "kernel32/ModuleTable.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/FailureSwitch.h"
#include "common/HostText.h"
#include "host/SystemRoot.h"
#include "kernel32/ProgramProcess.h"
#include "kernel32/SystemLibraries.h"

namespace platform {

namespace {

// dladdr reports the base of whatever mapped object contains the address, so any function or data
// pointer inside an image yields that image's key; null or unmapped addresses give 0.
uintptr_t ImageBaseOf(const void* address) {
  Dl_info info;
  if (address == nullptr || dladdr(address, &info) == 0) return 0;
  return reinterpret_cast<uintptr_t>(info.dli_fbase);
}

// A result of 0 means dlinfo failed, and callers treat that as an image that cannot be loaded.
uintptr_t ImageBaseOfHandle(void* dl) {
  struct link_map* map = nullptr;
  if (dlinfo(dl, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) return 0;
  // The dynamic section lies inside the image, so its address names it.
  return ImageBaseOf(map->l_ld);
}

// Only regular files count, so a directory or socket of that name is never taken for a module.
bool FileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// readlink writes no terminator, so the returned length bounds the string; the result is empty
// when the link cannot be read.
std::string ProgramPath() {
  char buffer[4096];
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer));
  return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

// For example, "/opt/app/run" gives "/opt/app", and "run" gives ".".
std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string CurrentFolder() {
  char buffer[4096];
  return getcwd(buffer, sizeof(buffer)) ? std::string(buffer) : std::string(".");
}

// The host file that a LoadLibraryW name stands for (empty when none).
std::string FindModuleFile(const std::u16string& name) {
  // A bare name such as "foo.dll" is looked for first in the program's folder and then in the
  // current folder, and the first regular file wins; no other folder is searched.
  if (name.find_first_of(u"/\\") == std::u16string::npos) {
    std::string file = Utf8FromWide(name);
    for (const std::string& folder : {FolderOf(ProgramPath()), CurrentFolder()}) {
      std::string candidate = folder + "/" + file;
      if (FileExists(candidate)) return candidate;
    }
    return {};
  }
  // Names with a separator are translated to a host path, and a relative result is anchored at the
  // current folder.
  std::string path = HostPathFromWindowsPath(name);
  if (!path.empty() && path[0] != '/') path = CurrentFolder() + "/" + path;
  return FileExists(path) ? path : std::string();
}

// Either separator ends the folder part, so "C:\a/b.dll" gives "b.dll".
std::u16string FileNameOf(const std::u16string& path) {
  size_t slash = path.find_last_of(u"/\\");
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

// Finds the lowest PT_LOAD address, rounds it down to a page and adds the load bias. With a bias
// of 0x555555554000, a lowest address of 0x40 and 4096-byte pages, the result is 0x555555554000.
int FirstImage(struct dl_phdr_info* info, size_t, void* data) {
  uintptr_t lowest = UINTPTR_MAX;
  for (int i = 0; i < info->dlpi_phnum; ++i)
    if (info->dlpi_phdr[i].p_type == PT_LOAD && info->dlpi_phdr[i].p_vaddr < lowest)
      lowest = info->dlpi_phdr[i].p_vaddr;
  long page = sysconf(_SC_PAGESIZE);
  *static_cast<uintptr_t*>(data) = info->dlpi_addr + (lowest & ~static_cast<uintptr_t>(page - 1));
  return 1;  // the program is the first image
}

}  // namespace

// The base is computed once, on the first call, by a thread-safe static initialiser.
HMODULE HostProgramModule() {
  static const uintptr_t base = [] {
    uintptr_t found = 0;
    dl_iterate_phdr(FirstImage, &found);
    return found;
  }();
  return reinterpret_cast<HMODULE>(base);
}

HMODULE ProgramModule() {
  std::shared_ptr<ProgramProcess> process = ProgramProcess::Current();
  HMODULE image = process ? process->image.load() : nullptr;
  return image != nullptr ? image : HostProgramModule();
}

ModuleTable& ModuleTable::Instance() {
  static ModuleTable* table = new ModuleTable;  // used until the process ends
  return *table;
}

// operator[] creates a record with a load count of 0 when none exists yet, so Load later finds
// this entry point. Addresses outside any image are ignored.
void ModuleTable::SetEntryPoint(const void* anyAddress, DllEntryPoint entry) {
  uintptr_t base = ImageBaseOf(anyAddress);
  if (base == 0) return;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  modules_[base].entry = entry;
}

// The resources are parsed now, and they replace any set registered earlier for the same image.
void ModuleTable::SetResources(const void* anyAddress, const void* bytes, size_t size) {
  uintptr_t base = ImageBaseOf(anyAddress);
  if (base == 0) return;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  Module& module = modules_[base];
  module.hasResources = true;
  module.resources = ReadResourceFile(static_cast<const BYTE*>(bytes), size);
}

HMODULE ModuleTable::Load(const std::u16string& name) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  // The failure switch is keyed on the bare file name, so a chosen name can be made to fail as if
  // it were missing.
  if (ShouldFail("LoadLibraryW", Utf8FromWide(FileNameOf(name)))) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  SystemLibrary system;
  if (FindSystemLibrary(name, &system)) return LoadSystemLibrary(system);
  std::string hostPath = FindModuleFile(name);
  if (hostPath.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  // RTLD_NOW resolves every symbol during the open, so a missing dependency fails here rather than
  // at the first call. RTLD_LOCAL keeps the module's symbols out of the global namespace.
  void* dl = dlopen(hostPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  uintptr_t base = dl ? ImageBaseOfHandle(dl) : 0;
  if (base == 0) {
    if (dl) dlclose(dl);
    SetLastError(ERROR_BAD_EXE_FORMAT);
    return nullptr;
  }
  HMODULE handle = reinterpret_cast<HMODULE>(base);
  Module& module = modules_[base];
  // A repeated load only raises the count and never runs attach again. For example, two loads
  // followed by one Free leave loads at 1 and the image mapped.
  if (module.loads > 0) {
    dlclose(dl);  // the table keeps one reference of the loader's per module
    ++module.loads;
    return handle;
  }
  module.dl = dl;
  module.hostPath = hostPath;
  // The absolute host path is reported only when the name had no drive colon. "foo.dll" found as
  // "/opt/app/foo.dll" reports the host path, while "C:\x\foo.dll" is reported as the caller gave
  // it.
  module.path =
      hostPath[0] == '/' && name.find(u':') == std::u16string::npos ? WideFromUtf8(hostPath) : name;
  module.loads = 1;
  // loads is set to 1 before attach, so an entry point that calls back into the loader sees its
  // own module as loaded.
  if (module.entry != nullptr && !module.entry(handle, DLL_PROCESS_ATTACH, nullptr)) {
    // Windows tells a module whose attach failed that it is detached.
    module.entry(handle, DLL_PROCESS_DETACH, nullptr);
    Unload(base);
    SetLastError(ERROR_DLL_INIT_FAILED);
    return nullptr;
  }
  return handle;
}

// System libraries have no loader handle, and their handle value serves as the key. The
// post-increment lets only the first load set the path and entry and run attach.
HMODULE ModuleTable::LoadSystemLibrary(const SystemLibrary& library) {
  uintptr_t base = reinterpret_cast<uintptr_t>(library.handle);
  Module& module = modules_[base];
  if (module.loads++ > 0) return library.handle;
  module.path = library.path;
  module.entry = library.entry;
  if (module.entry != nullptr && !module.entry(library.handle, DLL_PROCESS_ATTACH, nullptr)) {
    module.entry(library.handle, DLL_PROCESS_DETACH, nullptr);
    // The record is kept with a load count of 0 because there is nothing to unmap.
    module.loads = 0;
    SetLastError(ERROR_DLL_INIT_FAILED);
    return nullptr;
  }
  return library.handle;
}

BOOL ModuleTable::Free(HMODULE handle) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  auto found = modules_.find(reinterpret_cast<uintptr_t>(handle));
  // A record that was only registered, with a load count of 0, counts as an invalid handle.
  if (found == modules_.end() || found->second.loads == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  Module& module = found->second;
  if (--module.loads > 0) return TRUE;
  if (module.entry != nullptr) module.entry(handle, DLL_PROCESS_DETACH, nullptr);
  Unload(found->first);
  return TRUE;
}

void ModuleTable::ThreadEnds() {
  // Called under the loader lock, as Windows calls it.
  std::lock_guard<std::recursive_mutex> hold(lock_);
  for (const auto& entry : modules_) {
    const Module& module = entry.second;
    // Only modules opened through dlopen are notified, so system libraries and records that were
    // only registered hear nothing.
    if (module.loads > 0 && module.dl != nullptr && module.entry != nullptr)
      module.entry(reinterpret_cast<HMODULE>(entry.first), DLL_THREAD_DETACH, nullptr);
  }
}

void ModuleTable::Unload(uintptr_t base) {
  Module& module = modules_[base];
  module.loads = 0;
  if (module.dl == nullptr) return;  // a system library: nothing to unmap
  void* dl = module.dl;
  module.dl = nullptr;
  dlclose(dl);
  // An image the dynamic loader keeps (another user holds it, or it cannot be
  // unloaded) keeps its entry point and resources for the next load, since
  // its static initialisers will not run again.
  void* still = dlopen(module.hostPath.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (still != nullptr && ImageBaseOfHandle(still) == base) {
    dlclose(still);
    return;
  }
  // The image is gone or another object now sits elsewhere, so the record is erased; a later image
  // mapped at this address must not inherit its entry point or resources.
  if (still != nullptr) dlclose(still);
  modules_.erase(base);
}

FARPROC ModuleTable::Find(HMODULE handle, const char* name) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  uintptr_t base = reinterpret_cast<uintptr_t>(handle);
  auto found = modules_.find(base);
  // Values below 0x10000 are ordinals and are refused with ERROR_PROC_NOT_FOUND. Unknown handles
  // and system libraries give ERROR_MOD_NOT_FOUND instead.
  bool ordinal = (reinterpret_cast<uintptr_t>(name) >> 16) == 0;
  if (found == modules_.end() || found->second.dl == nullptr || ordinal) {
    SetLastError(found == modules_.end() || found->second.dl == nullptr ? ERROR_MOD_NOT_FOUND
                                                                        : ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  void* symbol = dlsym(found->second.dl, name);
  // dlsym also searches the libraries the module uses; GetProcAddress does not.
  if (symbol == nullptr || ImageBaseOf(symbol) != base) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

// Sources are tried in order: the current program process's image, the host program, loaded table
// records, and finally any mapped image whose base equals the handle.
bool ModuleTable::PathOf(HMODULE handle, std::u16string& path) {
  if (handle == nullptr) handle = ProgramModule();
  std::shared_ptr<ProgramProcess> process = ProgramProcess::Current();
  if (process && handle == process->image.load() && !process->path.empty()) {
    path = process->path;
    return true;
  }
  uintptr_t base = reinterpret_cast<uintptr_t>(handle);
  if (handle == HostProgramModule()) {
    path = WideFromUtf8(ProgramPath());
    return !path.empty();
  }
  std::lock_guard<std::recursive_mutex> hold(lock_);
  auto found = modules_.find(base);
  if (found != modules_.end() && found->second.loads > 0) {
    path = found->second.path;
    return true;
  }
  Dl_info info;
  // dli_fbase must equal the handle, so an address inside an image that is not its start is
  // rejected.
  if (dladdr(handle, &info) == 0 || reinterpret_cast<uintptr_t>(info.dli_fbase) != base ||
      info.dli_fname == nullptr)
    return false;
  std::string file = info.dli_fname;
  if (!file.empty() && file[0] != '/') file = CurrentFolder() + "/" + file;
  path = WideFromUtf8(file);
  return true;
}

HMODULE ModuleTable::HandleOf(const std::u16string& name) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  // Matching ignores case, and a bare name may match just the file part of a path. For example,
  // "FOO.DLL" finds a module whose path is "C:\x\foo.dll"; the lowest base address that matches
  // wins.
  std::u16string folded = FoldCase(name);
  bool bareName = name.find_first_of(u"/\\") == std::u16string::npos;
  for (const auto& [base, module] : modules_) {
    if (module.loads == 0) continue;
    if (FoldCase(module.path) == folded ||
        (bareName && FoldCase(FileNameOf(module.path)) == folded))
      return reinterpret_cast<HMODULE>(base);
  }
  return nullptr;
}

// The table is neither read nor locked here. The caller owns the returned loader handle and passes
// it back to UnloadProgramImage.
HMODULE ModuleTable::LoadProgramImage(const std::string& hostPath, void** dl,
                                      std::string* error) {
  void* opened = dlopen(hostPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  uintptr_t base = opened ? ImageBaseOfHandle(opened) : 0;
  if (base == 0) {
    *error = opened ? "not a loadable image" : dlerror();
    if (opened) dlclose(opened);
    return nullptr;
  }
  *dl = opened;
  return reinterpret_cast<HMODULE>(base);
}

void ModuleTable::UnloadProgramImage(HMODULE image, void* dl) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  dlclose(dl);
  // What the image registered goes with it; another image may be mapped
  // at the same address later.
  auto found = modules_.find(reinterpret_cast<uintptr_t>(image));
  // Only records with a load count of 0, left by registrations from the image's initialisers, are
  // erased; a module loaded through Load keeps its record.
  if (found != modules_.end() && found->second.loads == 0) modules_.erase(found);
}

const std::vector<ResourceEntry>* ModuleTable::ResourcesOf(HMODULE handle) {
  if (handle == nullptr) handle = ProgramModule();
  std::lock_guard<std::recursive_mutex> hold(lock_);
  auto found = modules_.find(reinterpret_cast<uintptr_t>(handle));
  if (found == modules_.end() || !found->second.hasResources) return nullptr;
  // The pointer refers into the map and stays valid until Unload or UnloadProgramImage erases the
  // record.
  return &found->second.resources;
}

}  // namespace platform
