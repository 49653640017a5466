#pragma once

#include "engine/core/Enum.h"

// The kind tag of a value in the preference store, one unsigned byte in the file. Tags 0 to 25
// are single values; tag 26 to 51 is an array of the kind whose tag is 26 less. The game itself
// only ever stores `vint` and `vbool`.
GEM_ENUM(DataType, vbool, vbyte, vsbyte, vchar, vshort, vushort, vint, vuint, vlong, vulong, vfloat,
         vdouble, vdecimal, vstring, datetime, timespan, vector2, vector2int, vector3, vector3int,
         vector4, quaternion, rect, rectint, color, color32, abool, abyte, asbyte, achar, ashort,
         aushort, aint, auint, along, aulong, afloat, adouble, adecimal, astring, adatetime,
         atimespan, avector2, avector2int, avector3, avector3int, avector4, aquaternion, arect,
         arectint, acolor, acolor32)
