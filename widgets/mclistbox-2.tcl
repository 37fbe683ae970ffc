# Placeholder: the widget code is not written yet.
