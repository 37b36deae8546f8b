/*
 * Counts whole seconds down from duration. start stamps startTime and loads remaining, and each
 * update recomputes remaining from the clock. Once the count falls to zero or below, update zeroes
 * remaining and emits "sigTimeOut"; from then on, or after reset, update does nothing until the
 * next start. getTimeString splits remaining into days, hours, minutes and seconds.
 */
#include "kxCountDown.h"

#include <cstdio>
#include <cstring>

#include "kxClock.h"
#include "kxSigSlot.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxCountDown)

bool kxCountDown::create(kxCountDown* self) {
  if (!kxSuper<kxCountDown>()->create(self)) return false;
  self->duration = 0;
  kxCountDown_reset(self);
  return true;
}

void kxCountDown::reset(kxCountDown* self) {
  self->remaining = 0;
  self->lastUpdate = 0;
  self->startTime = 0;
}

void kxCountDown::setTime(kxCountDown* self, kxInt32 seconds) { self->duration = seconds; }

void kxCountDown::start(kxCountDown* self) {
  kxCountDown_reset(self);
  self->startTime = kxClock_now();
  self->remaining = self->duration;
}

// An update that comes late must still fire, so any count at or below zero ends the countdown.
void kxCountDown::update(kxCountDown* self) {
  // A remaining of 0 marks a stopped or expired countdown, so a duration of 0 never emits: start
  // leaves remaining at 0.
  if (self->remaining == 0) return;
  self->lastUpdate = kxClock_now();
  // The division truncates: 3,700,000 clock units count as 3 elapsed, so a duration of 10 leaves
  // 7.
  kxInt64 elapsed = static_cast<kxInt64>((self->lastUpdate - self->startTime) / 1000000);
  kxInt64 left = static_cast<kxInt64>(self->duration) - elapsed;
  if (left > 0) {
    self->remaining = static_cast<kxInt32>(left);
    return;
  }
  self->remaining = 0;
  kxSigSlot_emit<"sigTimeOut">(self);
}

kxInt32 kxCountDown::getTime(kxCountDown* self) { return self->remaining; }

namespace {

// Appends one field, two digits at least, after a ':' when something was written before.
void appendField(char* text, size_t size, kxUInt32 value) {
  size_t used = std::strlen(text);
  std::snprintf(text + used, size - used, "%s%02u", used ? ":" : "", value);
}

}  // namespace

bool kxCountDown::getTimeString(kxCountDown* self, kxUInt32 fields, kxString* out) {
  if (!out) return false;
  kxUInt32 t = static_cast<kxUInt32>(self->remaining);
  kxUInt32 days = t / 86400;
  kxUInt32 hours = t / 3600 - 24 * days;
  // Minutes leave out the hours only when the hours field is shown. For t = 93784 all flags give
  // 1, 2, 3 and 4, but without the hours flag minutes is 1563 - 1440 = 123.
  kxUInt32 minutes = t / 60 - 1440 * days - ((fields & kxCountDown_Hours) ? 60 * hours : 0);
  char text[32] = "";
  if (fields & kxCountDown_Days) appendField(text, sizeof text, days);
  if (fields & kxCountDown_Hours) appendField(text, sizeof text, hours);
  if (fields & kxCountDown_Minutes) appendField(text, sizeof text, minutes);
  if (fields & kxCountDown_Seconds) appendField(text, sizeof text, t % 60);
  kxString_set(out, text);
  return true;
}
