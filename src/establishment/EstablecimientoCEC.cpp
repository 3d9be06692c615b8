#include "establishment/EstablecimientoCEC.h"

// The centre's groups are its levels: by age and by cycle.
ConsultaSql EstablecimientoCEC::grupos()
{
    return niveles();
}
