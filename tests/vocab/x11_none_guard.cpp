// Xlib.h defines `None` as a macro; the vocabulary header must still compile
// after it and must leave the macro as it found it.
#define None 0L

#include "shell/vocab/Vocab.h"

#if !defined(None)
#error "Vocab.h removed the None macro of the including file"
#endif

bool x11NoneMacroSurvives()
{
    // Under the macro the member is reached by its number.
    return static_cast<long>(PlayerStatus{0} == static_cast<PlayerStatus>(0)) == 1L && None == 0L;
}
