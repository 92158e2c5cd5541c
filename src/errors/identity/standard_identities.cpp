/*
 * Names are joined at compile time, wrapped in identities with static storage, and entered in the
 * registry by one function. Comparison by address works without registration, but a lookup by name
 * finds these identities only after that function has run. An identity points to its name and
 * holds no copy, so the joined arrays must live as long as it does.
 */
#include "errors/identity/standard_identities.h"

#include "errors/identity/registry.h"

namespace errors {
namespace {

// A join drops the head's terminator and keeps the tail's: 4 characters and 16, terminators
// counted, give 19.
constexpr auto Io_Unit = Join_Names(Name_Array(Library_Root_Name), ".IO_EXCEPTIONS.");
constexpr auto Tags_Unit = Join_Names(Name_Array(Library_Root_Name), ".TAGS.");

constexpr auto Status_Error_Name = Join_Names(Io_Unit, "STATUS_ERROR");
constexpr auto Mode_Error_Name = Join_Names(Io_Unit, "MODE_ERROR");
constexpr auto Name_Error_Name = Join_Names(Io_Unit, "NAME_ERROR");
constexpr auto Use_Error_Name = Join_Names(Io_Unit, "USE_ERROR");
constexpr auto Device_Error_Name = Join_Names(Io_Unit, "DEVICE_ERROR");
constexpr auto End_Error_Name = Join_Names(Io_Unit, "END_ERROR");
constexpr auto Data_Error_Name = Join_Names(Io_Unit, "DATA_ERROR");
constexpr auto Layout_Error_Name = Join_Names(Io_Unit, "LAYOUT_ERROR");
constexpr auto Tag_Error_Name = Join_Names(Tags_Unit, "TAG_ERROR");

}  // namespace

// Registration writes the mutable link inside these const objects, so they must stay in writable
// memory.
constinit const Error_Identity CONSTRAINT_ERROR = Make_Identity("CONSTRAINT_ERROR");
constinit const Error_Identity NUMERIC_ERROR = Make_Identity("NUMERIC_ERROR");
constinit const Error_Identity PROGRAM_ERROR = Make_Identity("PROGRAM_ERROR");
constinit const Error_Identity STORAGE_ERROR = Make_Identity("STORAGE_ERROR");
constinit const Error_Identity TASKING_ERROR = Make_Identity("TASKING_ERROR");
// With true here, Others declines this identity; a handler must name it to take it.
constinit const Error_Identity ABORT_SIGNAL = Make_Identity("_ABORT_SIGNAL", true);

constinit const Error_Identity STATUS_ERROR = Make_Identity(Status_Error_Name);
constinit const Error_Identity MODE_ERROR = Make_Identity(Mode_Error_Name);
constinit const Error_Identity NAME_ERROR = Make_Identity(Name_Error_Name);
constinit const Error_Identity USE_ERROR = Make_Identity(Use_Error_Name);
constinit const Error_Identity DEVICE_ERROR = Make_Identity(Device_Error_Name);
constinit const Error_Identity END_ERROR = Make_Identity(End_Error_Name);
constinit const Error_Identity DATA_ERROR = Make_Identity(Data_Error_Name);
constinit const Error_Identity LAYOUT_ERROR = Make_Identity(Layout_Error_Name);

constinit const Error_Identity TAG_ERROR = Make_Identity(Tag_Error_Name);

void Register_Standard_Identities() {
  // The list order is the order of entry, and so the order in which Lookup_Exception searches.
  for (const Error_Identity* identity :
       {&CONSTRAINT_ERROR, &NUMERIC_ERROR, &PROGRAM_ERROR, &STORAGE_ERROR, &TASKING_ERROR, &ABORT_SIGNAL,
        &STATUS_ERROR, &MODE_ERROR, &NAME_ERROR, &USE_ERROR, &DEVICE_ERROR, &END_ERROR, &DATA_ERROR,
        &LAYOUT_ERROR, &TAG_ERROR}) {
    Register_Exception(identity);
  }
}

}  // namespace errors
