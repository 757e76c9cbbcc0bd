// The KEY=VALUE words of "gksl set": the keys each model's settings dialog edits, the form each
// value must have, and how a value enters the dialog's controls (as the same text typed there).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "gateway/settings/GkslEDinCore.h"
#include "gateway/settings/GkslESetCore.h"

struct TAssignment {
  std::string Key;
  std::string Value;
};

struct TAssignments {
  std::vector<TAssignment> List;
  std::string Error;  // one line: a key no model has, a key given twice, a value of the wrong form
};

// The words split at their first "=" and checked without the gateway.
TAssignments ReadAssignments(std::span<const std::string> words);

// The values typed into a loaded dialog of the gateway's model. A key that dialog does not have,
// or hides for the gateway's firmware, gives its message and nothing is typed.
std::string TypeIntoGksl(const std::vector<TAssignment>& assignments, TGkslESetCore& dialog);
std::string TypeIntoDin(const std::vector<TAssignment>& assignments, TGkslEDinCore& dialog);
