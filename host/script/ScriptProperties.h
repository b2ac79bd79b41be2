#pragma once

#include <optional>
#include <string>

#include "host/script/ScriptSyntax.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Form.h"

namespace kovra::host {

// What a script reads of a form: a property of a component of the form (or of the form itself), found by name and
// read through the component model, as the text a script compares; std::nullopt is a Null field. The property is
// one of the words of `check`: text, caption, enabled, visible, readonly, checked, color, item, page, rows,
// cell ROW COLUMN, field NAME, state. Booleans read "true" or "false"; `field` and `state` name a dataset that a
// data source or a data-aware control of the form shows.
//
// Raises vcl::EWindowSystemError ("expected ..., found ...") when the form has no such component or the component
// has no such property.
std::optional<std::string> ReadProperty(vcl::TForm& form, const std::string& name, const TScriptStep& check);

// The index (from 0) of a data grid's column that a script names by its position (from 1) or, in quotes, its title;
// raises vcl::EWindowSystemError when the grid has no such column.
int GridColumn(const vcl::TDBGrid& grid, const TScriptToken& column);

// What a user sees as having the focus: the name of the form's active control, or "none".
std::string FocusedName(const vcl::TForm& form);

}  // namespace kovra::host
