#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolTables.h"

namespace schoolgen {

void WireOpenables(Scene& /*scene*/) {}

void AddOpenablePrefabParts(std::map<std::string, ordered_json>& /*prefabs*/) {}

}  // namespace schoolgen
