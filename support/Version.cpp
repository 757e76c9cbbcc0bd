/*
 * Turns the three version numbers that the build must define into a ProgramVersion, and into the
 * about-box text that shows them as major.minor.release after a fixed word.
 */
#include "support/Version.h"

#include "support/NumberText.h"

#ifndef TREVOLK_VERSION_MAJOR
#error \
    "The build must define TREVOLK_VERSION_MAJOR, TREVOLK_VERSION_MINOR and TREVOLK_VERSION_RELEASE"
#endif

// The fourth field is always 0, and AboutVersionText never shows it.
ProgramVersion GetProgramVersion() {
  return ProgramVersion{TREVOLK_VERSION_MAJOR, TREVOLK_VERSION_MINOR, TREVOLK_VERSION_RELEASE, 0};
}

std::string AboutVersionText(const ProgramVersion& version) {
  return "Версия " + IntToText(version.major) + "." + IntToText(version.minor) + "." +
         IntToText(version.release);
}

std::string AboutVersionText() { return AboutVersionText(GetProgramVersion()); }
