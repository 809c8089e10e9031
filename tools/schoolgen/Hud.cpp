#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolTables.h"

namespace schoolgen {

void AddRigAndHud(Scene& /*scene*/) {}

}  // namespace schoolgen

namespace schoolgen {

std::map<std::string, ordered_json> RigFiles() { return {}; }

}  // namespace schoolgen
