/*
 * Names the page after its form class and fills its background. The page starts hidden, and
 * showing it puts the focus on its first field when that field is enabled.
 */
#include "ui/Page.h"

TfmPage::TfmPage(Navigator& nav, WorkSession& session, const char* form_class)
    : m_nav(nav), m_session(session) {
  setObjectName(form_class);
  setAutoFillBackground(true);
  hide();
}

void TfmPage::set_page_visible(bool visible) {
  setVisible(visible);
  if (visible && m_first_field && m_first_field->isEnabled()) m_first_field->setFocus();
}
