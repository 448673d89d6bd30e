#pragma once

#include <string>

// Starts the settings program for "SETTINGS" and "ABOUT": the one named on
// the server's command line, else "LutemSettings.exe" beside the server, as
// the installation lays them out. Never a program named by a setting: a
// client may save "rootDir", and the server would then start whatever that
// folder holds, outside the client's sandbox.
class SettingsProgramLauncher {
 public:
  explicit SettingsProgramLauncher(std::u16string configuredProgram);

  // Starts the program, with "/about" for the About box alone; the reply.
  std::u16string Start(bool aboutOnly);
  // The program Start runs; empty when the server's own path is not known.
  const std::u16string& program() const { return program_; }

 private:
  std::u16string program_;
};
