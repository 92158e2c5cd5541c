#include "console/integer_io.h"

namespace console {

constinit Field Default_Width = 11;
constinit Number_Base Default_Base = 10;

Integer Get(Text_File*, Field) { return 0; }
Integer Get(Field width) { return Get(nullptr, width); }
void Put(Text_File*, Integer, Field, Number_Base) {}
void Put(Integer item, Field width, Number_Base base) { Put(nullptr, item, width, base); }

}  // namespace console
