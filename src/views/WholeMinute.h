#pragma once

#include "model/TimeOfDay.h"

// Point times are meant as whole minutes, but imported or hand-edited
// tables carry seconds, and arithmetic leaves a hair of noise. The scan and
// the views compare, group and format on the minute the diagram draws the
// point at: the time rounded to the millisecond, then cut to its minute, so
// 08:59:31 is 08:59 everywhere.
inline int WholeMinute(double time) {
    return MinuteOfDay(time);
}
inline double OnWholeMinute(double time) {
    return MinutesToTime(WholeMinute(time));
}
// The hour a time is listed under (0 … 23).
inline int HourOfMinute(int minute) {
    return ((minute % 1440 + 1440) % 1440) / 60;
}
// hh:mm:ss and hh:mm of the whole minute.
inline QString LongTimeText(double time) {
    return TimeToText(OnWholeMinute(time));
}
inline QString ShortTimeText(double time) {
    return TimeToText(OnWholeMinute(time)).left(5);
}
