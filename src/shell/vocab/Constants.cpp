/*
 * Clears the shared table and hand identifiers in one call.
 */
#include "shell/vocab/Constants.h"

namespace Constants {

void Poker::ClearTableContext()
{
    TableId.clear();
    TableNumber.clear();
    GameId.clear();
    GameNumber.clear();
}

} // namespace Constants
