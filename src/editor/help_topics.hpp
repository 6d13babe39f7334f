#pragma once
// Which help topic F1 opens: for a form, by the identifier of the focused
// field; for a pick list, one topic for the whole list.
namespace editor {

enum class HelpForm { Product, Category, Shipper, PayMethod, Vendor, Qtx, QtxSend, Fido };
enum class HelpList { Category, Product, Shipper, PayMethod, Vendor };

// 0 when the identifier has no topic on that form (F1 then shows nothing).
int form_help_topic(HelpForm form, unsigned field_id);
int list_help_topic(HelpList list);

}  // namespace editor
