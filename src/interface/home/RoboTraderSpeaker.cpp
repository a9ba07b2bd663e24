/*
 * Turns a text id into words in a bubble, with an optional timer. A timed line sets the speaking
 * flag and starts one named routine, which ends through StopCooldown, the same path that cuts a
 * line short.
 */
#include "interface/home/RoboTraderSpeaker.h"

#include <string>

#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "services/localization/LocalizationDictionary.h"

REGISTER_COMPONENT(RoboTraderSpeaker, "RoboTraderSpeaker");

void RoboTraderSpeaker::Describe(Fields<RoboTraderSpeaker>& f) {
  f("bubleCloud", &RoboTraderSpeaker::bubleCloud);
  f("bubleCloudTextField", &RoboTraderSpeaker::bubleCloudTextField);
  f("duration", &RoboTraderSpeaker::duration);
  f.Bind("ActivateCloud", &RoboTraderSpeaker::ActivateCloud);
  f.Bind("DeactivateCloud", &RoboTraderSpeaker::DeactivateCloud);
}

void RoboTraderSpeaker::Say(std::string_view textId) {
  ActivateCloud();
  if (Text* field = bubleCloudTextField.Get()) field->text = LocalizationDictionary::GetWords(textId);
}

void RoboTraderSpeaker::SayDuration(std::string_view textId) {
  // Stopping the old timer gives the new line its full time: with 5 s, a line replaced at 3 s
  // closes at 8, not 5. StopCooldown also hides the bubble, so Say has to come after it.
  if (speaking) StopCooldown();
  Say(textId);
  StartCooldown();
}

void RoboTraderSpeaker::ActivateCloud() {
  if (GameObject* cloud = bubleCloud.Get()) cloud->SetActive(true);
}

void RoboTraderSpeaker::DeactivateCloud() {
  if (GameObject* cloud = bubleCloud.Get()) cloud->SetActive(false);
}

void RoboTraderSpeaker::StartCooldown() {
  speaking = true;
  StartRoutine("SpeechCooldown", SpeechCooldown());
}

void RoboTraderSpeaker::StopCooldown() {
  StopRoutine("SpeechCooldown");
  speaking = false;
  DeactivateCloud();
}

Routine RoboTraderSpeaker::SpeechCooldown() {
  co_await Seconds{duration};
  StopCooldown();
}
