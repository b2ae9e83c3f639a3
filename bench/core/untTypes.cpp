/*
 * Maps a flag to the bench's translated yes or no marker.
 */
#include "untTypes.h"

#include "gnugettext.h"

QString BoolToYesNo(bool value)
{
    return value ? GetRes("[да]") : GetRes("[нет]");
}
