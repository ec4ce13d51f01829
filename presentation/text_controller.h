#pragma once
// Beside a text component: shows the text of its key `text` in the player's language each
// time its object becomes active. A failed lookup (logged by the language controller)
// leaves the text as it was, as does the absence of a language controller.

#include <string>

#include "platform/object.h"

namespace quorvell {

class TextController : public Component {
  public:
    std::string text;  // the text key

    void OnEnable() override { SetText(); }
    void SetText();
};

}  // namespace quorvell
