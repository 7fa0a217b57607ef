/*
 * Defines the one process-wide record, which starts with isRememberMe false.
 */
#include "LocalSaveData.h"

LocalSaveData LocalSaveData::current;
