// What the pages use from the writing assistant.

export { analyzeText, requestAnalysis } from './analyze';
export { AI_PROMPTS, type AiPromptKey } from './prompts';
export { parseAnalysisReply, stripCodeFences, type AnalysisReply } from './reply';
export { AI_PROVIDERS, type AiProvider, type AiSettings, type AssistantReply, type ProviderKeys } from './types';
