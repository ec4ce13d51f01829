/*
 * Looks up the component's key through the LanguageController and writes the result into the Text
 * on the same object, which keeps its old words if a step fails.
 */
#include "presentation/text_controller.h"

#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "presentation/language_controller.h"

namespace quorvell {

void TextController::SetText() {
    engine().log().Debug(text);
    LanguageController* language = LanguageController::instance();
    Text* label = gameObject().GetComponent<Text>();
    if (!language || !label) return;
    if (auto found = language->Lookup(text)) label->text = *found;
}

}  // namespace quorvell
