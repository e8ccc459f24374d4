// The keyboard's object in the state report.
#include "keyboard/SoftKeyboard.h"
#include "platform/Api.h"
#include "platform/JsonWriter.h"

// Builds a JSON object with the keyboard's page, last page, visibility and language; a null window
// counts as not visible without asking IsWindowVisible.
std::string SoftKeyboard::StateJson() const {
    platform::JsonWriter json;
    json.BeginObject();
    json.Key("page").Int(currentPage);
    json.Key("lastPage").Int(lastPage);
    json.Key("visible").Bool(window != nullptr && IsWindowVisible(window));
    json.Key("language").Int(language);
    json.EndObject();
    return json.Text();
}
