#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolTables.h"

namespace schoolgen {

void AddPlayer(Scene& /*scene*/) {}

}  // namespace schoolgen
